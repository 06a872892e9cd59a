/*
 * Holds CellLabel to the kit's ElidingLabel: both get the same look, then their size hints, shown
 * text and painted pixels must be equal. A Look carries one set of properties and apply() puts it
 * on a label, so the two sides can differ only in how they lay out and paint. render() and
 * renderOnWhite() turn a label into an image for the comparison. The tests cover a first showing,
 * a scaled, shifted or turned painter, and a label that has already painted something else.
 */
#include "platform/views/CellLabel.h"
#include "support/TestRegistry.h"

#include <QPainter>
#include <QtTest>

namespace TestCellLabelScope {

enum class Setup { Plain, Wrapped, Indented, Disabled, Framed };

// The tests fill this by position in braces, so the order of the members matters. A row that
// leaves off the last ones gets Setup::Plain and the green given here.
struct Look
{
    QString text;
    int pixelSize = 15;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QSize size;
    Setup setup = Setup::Plain;
    QColor color = QColor(0x26, 0x72, 0x28);
};

// Sets every property on each call, also those a plain look does not need, so a label given a
// second look keeps nothing of the first. It takes the base type, which lets one function serve
// both labels.
void apply(ElidingLabel &label, const Look &look)
{
    QFont font = label.font();
    font.setPixelSize(look.pixelSize);
    label.setFont(font);
    QPalette palette = label.palette();
    // With no colour group named, the colour goes to the active, inactive and disabled groups
    // alike.
    palette.setColor(QPalette::WindowText, look.color);
    label.setPalette(palette);
    label.setAlignment(look.alignment);
    label.setWordWrap(look.setup == Setup::Wrapped);
    // -1 is QLabel's own default, which leaves the indent to be worked out from the frame; any
    // other look must go back to it.
    label.setIndent(look.setup == Setup::Indented ? 6 : -1);
    label.setEnabled(look.setup != Setup::Disabled);
    label.setFrameShape(look.setup == Setup::Framed ? QFrame::Box : QFrame::NoFrame);
    label.setText(look.text);
    label.resize(look.size);
}

// grab() paints a widget that was never shown, so the labels need no window on screen.
QImage render(QWidget &widget)
{
    return widget.grab().toImage();
}

// The label as a row shows it: drawn over an opaque background.
QImage renderOnWhite(QWidget &label)
{
    QWidget row;
    row.setAutoFillBackground(true);
    QPalette palette = row.palette();
    palette.setColor(QPalette::Window, Qt::white);
    row.setPalette(palette);
    row.resize(label.size());
    // Kept so that the label can go back where it was. The row is destroyed at the end of this
    // function and deletes the children it still has, and the callers' labels live on the stack.
    QWidget *parent = label.parentWidget();
    label.setParent(&row);
    // setParent() hides a widget; without this the picture of the row would leave the label out.
    label.show();
    const QImage image = row.grab().toImage();
    label.setParent(parent);
    return image;
}

// The list rows' label: laid out once per text, font and width, it looks and measures exactly as the kit's
// ElidingLabel, whatever it showed before.
class TestCellLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itLooksAndMeasuresAsTheKitsLabel_data()
    {
        // The alignment flags and the setup travel through the table as plain int and are cast
        // back in the test.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("setup");

        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        const QString movement = QStringLiteral("Transferência para Ana Cossa");
        const QString twoLines = QStringLiteral("Compra POS Shoprite Maputo\nEm processamento");
        // Keeps the order of the columns in one place; a row without a setup is a plain one.
        const auto row = [](const char *name, const QString &text, int pixelSize, int alignment, QSize size,
                            Setup setup = Setup::Plain) {
            QTest::newRow(name) << text << pixelSize << alignment << size << int(setup);
        };
        row("title", QStringLiteral("Transferência 12345"), 15, left, QSize(220, 30));
        row("amount at the right", QStringLiteral("1.234,50"), 12, right, QSize(120, 30));
        row("centred", QStringLiteral("Em processamento"), 13, int(Qt::AlignCenter), QSize(150, 41));
        row("top left", QStringLiteral("Saldo disponível"), 16, int(Qt::AlignLeft | Qt::AlignTop), QSize(200, 50));
        row("bottom right", QStringLiteral("MZN"), 12, int(Qt::AlignRight | Qt::AlignBottom), QSize(90, 33));
        row("elided", movement, 16, left, QSize(120, 30));
        row("elided at the right", movement, 16, right, QSize(101, 30));
        row("two lines", twoLines, 14, left, QSize(220, 50));
        row("two lines elided", twoLines, 14, right, QSize(110, 50));
        row("two lines in one line's height", twoLines, 14, left, QSize(220, 19));
        // A 20 pixel font in a height of 15: the text cannot fit, and both labels must cut it at
        // the same pixels.
        row("taller than its height", QStringLiteral("Pagamento"), 20, left, QSize(100, 15));
        row("trailing spaces", QStringLiteral("Saldo   "), 15, right, QSize(100, 30));
        row("accents and symbols", QStringLiteral("Ação © 50% ✓ Ñ"), 15, left, QSize(200, 30));
        row("a tab", QStringLiteral("Conta\t1234"), 15, left, QSize(200, 30));
        row("empty", QString(), 15, left, QSize(100, 30));
        row("wrapped", movement, 15, left, QSize(120, 50), Setup::Wrapped);
        row("indented", movement, 15, left, QSize(250, 30), Setup::Indented);
        row("disabled", movement, 15, left, QSize(250, 30), Setup::Disabled);
        row("framed", movement, 15, left, QSize(250, 30), Setup::Framed);
    }
    void itLooksAndMeasuresAsTheKitsLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(int, alignment);
        QFETCH(QSize, size);
        QFETCH(int, setup);
        const Look look{text, pixelSize, Qt::Alignment(alignment), size, Setup(setup)};

        ElidingLabel kit;
        apply(kit, look);
        CellLabel cell;
        apply(cell, look);
        // The hints are read after the resize and before any painting, so they cannot depend on a
        // layout made by a paint.
        QCOMPARE(cell.sizeHint(), kit.sizeHint());
        QCOMPARE(cell.minimumSizeHint(), kit.minimumSizeHint());
        QCOMPARE(cell.shownText(), kit.shownText());
        QCOMPARE(render(cell), render(kit));
        // By now each label has painted once through render(), so this also compares a repaint,
        // this time as a child of another widget.
        QCOMPARE(renderOnWhite(cell), renderOnWhite(kit));
    }

    // Rendered into another picture through a painter that scales or shifts by part of a pixel (a transition's
    // snapshot), the label still draws as the kit's label.
    void itLooksAsTheKitsLabelThroughAnyPainter_data()
    {
        QTest::addColumn<QTransform>("transform");

        QTest::newRow("twice the size") << QTransform::fromScale(2, 2);
        QTest::newRow("half a pixel right") << QTransform::fromTranslate(0.5, 0);
        QTest::newRow("turned") << QTransform().rotate(10);
    }
    void itLooksAsTheKitsLabelThroughAnyPainter()
    {
        QFETCH(QTransform, transform);

        const Look look{QStringLiteral("Transferência 12345"), 15, Qt::AlignLeft | Qt::AlignVCenter, QSize(220, 30)};
        // Runs the same steps on either label, and each call gets a fresh white image to draw on.
        const auto renderThrough = [&transform, &look](ElidingLabel &label) {
            apply(label, look);
            // Painted once as it shows on screen, then through the painter.
            render(label);
            // Large enough for each transform: 220 by 30 doubled is 440 by 60, and turned by 10
            // degrees it reaches about 68 rows down.
            QImage image(QSize(460, 120), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setTransform(transform);
            label.render(&painter);
            return image;
        };
        ElidingLabel kit;
        CellLabel cell;
        QCOMPARE(renderThrough(cell), renderThrough(kit));
    }

    // A reused row's label shows its new text, in its new font, colour, size and alignment, never what it drew
    // before.
    void aChangedLabelShowsOnlyWhatItHoldsNow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("setup");

        const QString title = QStringLiteral("Transferência 12345");
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const QColor green(0x26, 0x72, 0x28);
        // Unlike the first table, the colour is given in each row, since a new colour alone must
        // also change the picture.
        const auto row = [](const char *name, const QString &text, int pixelSize, int alignment, QSize size,
                            const QColor &color, Setup setup = Setup::Plain) {
            QTest::newRow(name) << text << pixelSize << alignment << size << color << int(setup);
        };
        row("new text", QStringLiteral("Levantamento ATM"), 15, left, QSize(220, 30), green);
        row("same text, larger font", title, 19, left, QSize(220, 30), green);
        row("same text, narrower", title, 15, left, QSize(90, 30), green);
        row("longer text, elided", QStringLiteral("Transferência para Ana Cossa Nhantumbo"), 15, left, QSize(220, 30),
            green);
        row("same text, new colour", title, 15, left, QSize(220, 30), QColor(0xC0, 0x10, 0x10));
        row("same text, taller", title, 15, left, QSize(220, 44), green);
        row("same text, at the right", title, 15, Qt::AlignRight | Qt::AlignVCenter, QSize(220, 30), green);
        row("same text, disabled", title, 15, left, QSize(220, 30), green, Setup::Disabled);
    }
    // Paints one look, applies another to the same label, and compares it with a kit label that
    // has only ever had the second look.
    void aChangedLabelShowsOnlyWhatItHoldsNow()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(int, alignment);
        QFETCH(QSize, size);
        QFETCH(QColor, color);
        QFETCH(int, setup);

        CellLabel cell;
        apply(cell, {QStringLiteral("Transferência 12345"), 15, Qt::AlignLeft | Qt::AlignVCenter, QSize(220, 30)});
        // The first look has to be painted here, or there would be no earlier drawing for the
        // second one to replace.
        render(cell);
        const QSize firstHint = cell.sizeHint();
        const Look now{text, pixelSize, Qt::Alignment(alignment), size, Setup(setup), color};
        apply(cell, now);
        ElidingLabel kit;
        apply(kit, now);
        QCOMPARE(cell.sizeHint(), kit.sizeHint());
        QCOMPARE(render(cell), render(kit));
        // A new colour alone does not move the hint, so this asks for a change only where the
        // kit's own hint differs from the first, as with the 19 pixel font.
        if (kit.sizeHint() != firstHint)
            QVERIFY(cell.sizeHint() != firstHint);
    }
};

NORVIK_TEST_MAIN(TestCellLabel)
} // namespace TestCellLabelScope
#include "TestCellLabel.moc"
