/*
 * Checks AttributedLabel in two ways: its sizes against font metrics, and its drawing by rendering
 * it into an image and looking at the pixels. The helpers work as a chain: render() paints a label
 * on a white page, and inkInRows() finds the columns the text covers in a band of rows. The labels
 * and the metrics they are compared with start from the same labelFont(), so expected widths can
 * be computed and not written down. No label is shown in a window.
 */
#include "platform/views/AttributedLabel.h"
#include "platform/views/AttributedString.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QFontMetricsF>
#include <QtTest>

namespace TestAttributedLabelScope {

// Ink: pixels clearly darker than the white page, and the columns they span.
struct Ink
{
    // Both stay -1 when no dark pixel was found. Otherwise the two columns are inclusive, so the
    // width is right + 1 - left.
    int left = -1;
    int right = -1;
};

// Looks at rows from top up to but not including bottom, and merges them into one span.
Ink inkInRows(const QImage &image, int top, int bottom)
{
    Ink ink;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Coloured text counts as ink as well: qGray() of pure red is 255 * 11 / 32 = 87, and
            // of pure blue 39. The pale edge pixels of smoothed letters are left out.
            if (qGray(image.pixel(x, y)) > 128)
                continue;
            ink.left = ink.left < 0 ? x : qMin(ink.left, x);
            ink.right = qMax(ink.right, x);
        }
    }
    return ink;
}

// A new QImage holds undefined pixels, so it is filled first. Without DrawWindowBackground in the
// flags the label does not paint its own background over the white, which the ink search relies
// on.
QImage render(AttributedLabel &label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QFont labelFont()
{
    QFont font;
    // A size in pixels and not in points, so that widths do not change with the screen's
    // resolution.
    font.setPixelSize(16);
    return font;
}

class TestAttributedLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheTextAsItIsNeverAsMarkup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Conta à ordem");
        QTest::newRow("tags") << QStringLiteral("<b>Salário</b> <img src=x>");
        QTest::newRow("entities") << QStringLiteral("Rendas &amp; &lt;água&gt;");
        QTest::newRow("ampersand") << QStringLiteral("Pagamentos & Transferências");
    }

    void showsTheTextAsItIsNeverAsMarkup()
    {
        QFETCH(QString, text);
        AttributedLabel label;
        label.setFont(labelFont());
        AttributedString runs;
        runs.append(text, QColor(Qt::red));
        label.setAttributedText(runs);
        QCOMPARE(label.text(), text);
        QCOMPARE(label.attributedText(), runs);
        // Every character takes its room: markup read as such would be narrower.
        QCOMPARE(label.sizeHint().width(), qCeil(QFontMetricsF(labelFont()).horizontalAdvance(text)));
    }

    // Both runs hold the same letters and so are equally wide, which puts the change of colour at
    // the middle of the image. The left half must show red and no blue, the right half blue.
    void eachRunHasItsColourAndTheRestTheLabels()
    {
        AttributedLabel label;
        label.setFont(labelFont());
        label.setTextColor(Qt::blue);
        AttributedString runs;
        runs.append(QStringLiteral("WWW"), QColor(Qt::red));
        // No colour given, so this run takes the label's own.
        runs.append(QStringLiteral("WWW"));
        label.setAttributedText(runs);
        label.sizeToFit();
        const QImage image = render(label);
        QVERIFY(showsColor(image.copy(0, 0, image.width() / 2, image.height()), Qt::red));
        QVERIFY(!showsColor(image.copy(0, 0, image.width() / 2, image.height()), Qt::blue));
        QVERIFY(showsColor(image.copy(image.width() / 2, 0, image.width() / 2, image.height()), Qt::blue));
        QCOMPARE(label.textColor(), QColor(Qt::blue));
    }

    void aRunsFontChangesOnlyWhatItSays()
    {
        AttributedLabel label;
        label.setFont(labelFont());
        // Only the pixel size is set here. The run must keep the rest of the label's font, so the
        // expected width is measured with labelFont() at 12 pixels and not with this font.
        QFont smaller;
        smaller.setPixelSize(12);
        AttributedString runs;
        runs.append(QStringLiteral("1.234,50\u00A0"));
        runs.append(QStringLiteral("MZN"), {}, smaller);
        label.setAttributedText(runs);
        QFont small = labelFont();
        small.setPixelSize(12);
        const qreal expected = QFontMetricsF(labelFont()).horizontalAdvance(QStringLiteral("1.234,50\u00A0"))
            + QFontMetricsF(small).horizontalAdvance(QStringLiteral("MZN"));
        // sizeHint() is in whole pixels while the sum is not, hence the room of one pixel.
        QVERIFY(qAbs(label.sizeHint().width() - expected) <= 1);

        // A new font of the label reaches the runs without one of their own.
        const int before = label.sizeHint().width();
        QFont larger = labelFont();
        larger.setPixelSize(24);
        label.setFont(larger);
        // The amount grows from 16 to 24 pixels while "MZN" keeps its 12, so the check is for
        // wider and not for a fixed factor.
        QVERIFY(label.sizeHint().width() > before);
    }

    void placesTheTextByItsAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("anchor");
        // Where a short line sits in the label: its left edge at 0, its centre at the middle, its right edge at
        // the end.
        QTest::newRow("left") << int(Qt::AlignLeft) << 0.0;
        QTest::newRow("centred") << int(Qt::AlignHCenter) << 0.5;
        QTest::newRow("right") << int(Qt::AlignRight) << 1.0;
    }

    void placesTheTextByItsAlignment()
    {
        QFETCH(int, alignment);
        QFETCH(double, anchor);
        AttributedLabel label;
        label.setFont(labelFont());
        label.setText(QStringLiteral("MZN"));
        label.setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
        label.resize(300, 40);
        const Ink ink = inkInRows(render(label), 0, 40);
        const double inkWidth = ink.right + 1 - ink.left;
        // An empty image gives -1 + 1 - -1 = 1, so this also stops a label that drew nothing from
        // passing.
        QVERIFY(inkWidth > 10);
        // The centre of the ink moves from half its width at the left to half its width before the
        // right edge. For ink 40 wide: 20, 150 and 280. The 4 pixels allowed below cover the blank
        // space at the sides of letters.
        const double expectedCentre = anchor * 300 + (0.5 - anchor) * inkWidth;
        QVERIFY2(qAbs((ink.left + ink.right + 1) / 2.0 - expectedCentre) <= 4,
                 qPrintable(QStringLiteral("%1..%2").arg(ink.left).arg(ink.right)));
    }

    void justifiedLinesReachBothEdgesButTheLast()
    {
        const QString text = QStringLiteral("Transferência para a conta poupança de férias de verão da família");
        auto firstLine = [&](Qt::Alignment alignment) {
            AttributedLabel label;
            label.setFont(labelFont());
            label.setWordWrap(true);
            label.setAlignment(alignment | Qt::AlignTop);
            label.setText(text);
            // Sets the width to wrap at. sizeToFit() then keeps the 200 and corrects the height.
            label.resize(200, 10);
            label.sizeToFit();
            // One line height of rows, so the lines below do not add to the span.
            return inkInRows(render(label), 0, QFontMetrics(labelFont()).height());
        };
        const Ink left = firstLine(Qt::AlignLeft);
        const Ink justified = firstLine(Qt::AlignJustify);
        // The left-aligned line has to fall short of the edge, or the justified one would prove
        // nothing by reaching it. The last column is 199.
        QVERIFY(left.right < 195);
        QVERIFY2(justified.right >= 197, qPrintable(QString::number(justified.right)));
        QCOMPARE(justified.left, left.left);
    }

    void sizesToFitItsText()
    {
        AttributedLabel label;
        label.setFont(labelFont());
        label.setText(QStringLiteral("Linha um\nLinha dois, mais longa"));
        label.sizeToFit();
        const QFontMetricsF metrics(labelFont());
        QCOMPARE(label.width(), qCeil(metrics.horizontalAdvance(QStringLiteral("Linha dois, mais longa"))));
        QVERIFY(label.height() >= 2 * metrics.height());
        // At least two line heights and less than three: the newline gives exactly two lines.
        QVERIFY(label.height() < 3 * metrics.height());

        // Wrapped, it keeps its width and grows downwards.
        label.setWordWrap(true);
        label.resize(60, 10);
        label.sizeToFit();
        QCOMPARE(label.width(), 60);
        QVERIFY(label.height() >= 4 * metrics.height());
        QCOMPARE(label.height(), label.heightForWidth(60));
    }

    // A line too long for the label ends with "…" within it, in its run's colour; a wrapped label wraps instead.
    void aLineThatDoesNotFitEndsWithAnEllipsis()
    {
        const QString whole = QStringLiteral("Conta Fornecedores Tecnomar");
        AttributedString text;
        text.append(QStringLiteral("Conta "));
        text.append(QStringLiteral("Fornecedores Tecnomar"), QColor(Qt::red));
        AttributedLabel label;
        label.setFont(labelFont());
        label.setAttributedText(text);
        // Too narrow for the whole text at 16 pixels, so the line has to be cut inside the second,
        // red run.
        label.resize(120, 30);
        const QString shown = label.shownText();
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        // Takes off the "…" and any space before it; what is left must be the beginning of the
        // text, with nothing changed or skipped.
        QVERIFY(whole.startsWith(shown.chopped(1).trimmed()));
        QVERIFY(shown.size() < whole.size());
        // Only what is drawn is shortened; text() still returns the whole.
        QCOMPARE(label.text(), whole);
        const QImage image = render(label);
        QVERIFY(inkInRows(image, 0, image.height()).right < label.width() - 1);
        QVERIFY(showsColor(image, Qt::red));

        label.setWordWrap(true);
        QCOMPARE(label.shownText(), whole);
        // Wrapping goes off again, so the text now shows whole because 600 is wide enough: the cut
        // follows the present size and is not kept.
        label.setWordWrap(false);
        label.resize(600, 30);
        QCOMPARE(label.shownText(), whole);
    }
};

NORVIK_TEST_MAIN(TestAttributedLabel)
} // namespace TestAttributedLabelScope
#include "TestAttributedLabel.moc"
