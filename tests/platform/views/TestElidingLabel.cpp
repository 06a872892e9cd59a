/*
 * Checks where ElidingLabel cuts a text and what it leaves alone. Each test gives a label a fixed
 * font and width and compares shownText() with the full text, using QFontMetrics on the same font
 * as an independent measure. Single lines, explicit line breaks, wrapped text with and without a
 * maximum line count, and a label squeezed by a layout are covered. text() must stay whole, so
 * only what is shown may be shortened.
 */
#include "platform/views/ElidingLabel.h"
#include "support/TestRegistry.h"

#include <QHBoxLayout>
#include <QtTest>

namespace TestElidingLabelScope {

// A single character, so chopped(1) takes off exactly the ellipsis and leaves the part of the text
// that was kept.
const QChar ellipsis(0x2026);

// The labels and the metrics in the tests must use this same font, or the widths worked out here
// would not match what a label lays out. The size is in pixels, so it does not vary with the
// screen's resolution.
QFont labelFont()
{
    QFont font;
    font.setPixelSize(16);
    return font;
}

// The rightmost column with ink darker than the white page; -1 for none.
int inkRight(const QImage &image)
{
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                right = qMax(right, x);
        }
    }
    return right;
}

QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // DrawChildren alone leaves out the widget's own background, so the white fill stays behind
    // the text.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The kit's label: a text that does not fit its line ends with "…", drawn within the label; the text itself stays
// whole.
class TestElidingLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTextThatDoesNotFitEndsWithAnEllipsis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("elided");

        QTest::newRow("fits") << QStringLiteral("EDM Factura") << 300 << false;
        QTest::newRow("list row") << QStringLiteral("Transferência para Ana Cossa") << 120 << true;
        QTest::newRow("header") << QStringLiteral("Conta Fornecedores Tecnomar") << 140 << true;
        QTest::newRow("each line of two")
            << QStringLiteral("Compra POS Shoprite Maputo\nEm processamento") << 110 << true;
    }
    // Judges each line by itself: a text with a line break must keep its number of lines, and each
    // line is cut only if it is too wide.
    void aTextThatDoesNotFitEndsWithAnEllipsis()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, elided);

        ElidingLabel label(text);
        label.setFont(labelFont());
        label.resize(width, 50);
        QCOMPARE(label.text(), text);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        const QStringList shown = label.shownText().split(QLatin1Char('\n'));
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), lines.size());
        for (int line = 0; line < lines.size(); ++line) {
            // Worked out from the font and not from the label, so the expected cut does not rest
            // on the code under test.
            const bool cut = QFontMetrics(labelFont()).horizontalAdvance(lines.at(line)) > width;
            QCOMPARE(shown.at(line).endsWith(ellipsis), cut);
            if (cut)
                QVERIFY(lines.at(line).startsWith(shown.at(line).chopped(1)));
            else
                QCOMPARE(shown.at(line), lines.at(line));
        }
        // Ties the result to the table: if the font made a row fit that should be cut, the loop
        // above could still pass, but this would not.
        QCOMPARE(label.shownText() != text, elided);
        QVERIFY(inkRight(render(label)) < width);
    }

    // A wrapped label wraps and a rich one is left to QLabel: neither elides.
    void wrappedTextIsNotElided()
    {
        ElidingLabel label(QStringLiteral("Transferência para Ana Cossa"));
        label.setFont(labelFont());
        label.setWordWrap(true);
        label.resize(100, 80);
        QCOMPARE(label.shownText(), label.text());
    }

    // With a maximum line count, a wrapped text takes at most that many lines, the last ending with "…"; a text
    // that fits them shows whole, and the label asks for no more height than they take.
    void aWrappedTextStopsAtItsMaximumLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maximumLines");
        QTest::addColumn<int>("shownLines");
        QTest::addColumn<bool>("elided");

        const QString name = QStringLiteral("Balcão de Atendimento Único (JUE)");
        QTest::newRow("fits one line") << QStringLiteral("EDM Factura") << 2 << 1 << false;
        QTest::newRow("fits two lines") << QStringLiteral("INSS Contribuições") << 2 << 2 << false;
        QTest::newRow("beyond two lines") << name << 2 << 2 << true;
        QTest::newRow("beyond one line") << name << 1 << 1 << true;
        // There is no space to break at, so the text stays on one line and is cut there, although
        // two lines are allowed.
        QTest::newRow("a word longer than the line") << QStringLiteral("Transferênciaintrabancária") << 2 << 1 << true;
        // Zero stands for no maximum: the name takes the three lines it needs and is shown whole.
        QTest::newRow("no maximum") << name << 0 << 3 << false;
    }
    void aWrappedTextStopsAtItsMaximumLines()
    {
        QFETCH(QString, text);
        QFETCH(int, maximumLines);
        QFETCH(int, shownLines);
        QFETCH(bool, elided);

        const int width = 110;
        ElidingLabel label(text);
        label.setFont(labelFont());
        label.setWordWrap(true);
        label.setMaximumLineCount(maximumLines);
        // The height comes from the label itself, so it has just the room it asks for.
        label.resize(width, label.heightForWidth(width));
        QCOMPARE(label.text(), text);
        const int lineSpacing = QFontMetrics(labelFont()).lineSpacing();
        // Whole division turns the height into lines: with a spacing of 19, any height from 38 to
        // 56 counts as two.
        QCOMPARE(label.heightForWidth(width) / lineSpacing, shownLines);
        // A wrapped text that fits comes back as it was set, with no breaks put in where it wraps.
        if (!elided) {
            QCOMPARE(label.shownText(), text);
        } else {
            const QStringList shown = label.shownText().split(QLatin1Char('\n'));
            QCOMPARE(shown.size(), shownLines);
            QVERIFY(shown.last().endsWith(ellipsis));
            // Each wrap stands in the place of a space, so joining the lines with spaces and
            // dropping the ellipsis must give the beginning of the text.
            QVERIFY(text.startsWith(shown.join(QLatin1Char(' ')).chopped(1)));
            for (const QString &line : shown)
                QVERIFY(QFontMetrics(labelFont()).horizontalAdvance(line) <= width);
        }
        QVERIFY(inkRight(render(label)) < width);
    }

    // In a row, a long text gives way to its neighbours instead of widening the row, and elides.
    void aLongTextGivesWayInALayout()
    {
        QWidget row;
        row.resize(200, 40);
        auto *layout = new QHBoxLayout(&row);
        auto *label = new ElidingLabel(QStringLiteral("Balcão de Atendimento Único (JUE) e Segurança Social"));
        label->setFont(labelFont());
        auto *amount = new ElidingLabel(QStringLiteral("1.250,00 MZN"));
        // The stretch gives the spare width to the long label; the amount gets none beyond its
        // hint.
        layout->addWidget(label, 1);
        layout->addWidget(amount);
        row.show();
        // The geometry is read only once the row is exposed, when the layout has placed both
        // labels.
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // A minimum width of zero lets the layout make the label narrower than its text; otherwise
        // the amount would be pushed past the row's 200 pixels.
        QCOMPARE(label->minimumSizeHint().width(), 0);
        QVERIFY(amount->geometry().right() < row.width());
        QCOMPARE(amount->shownText(), amount->text());
        QVERIFY(label->shownText().endsWith(ellipsis));
    }
};

NORVIK_TEST_MAIN(TestElidingLabel)
} // namespace TestElidingLabelScope
#include "TestElidingLabel.moc"
