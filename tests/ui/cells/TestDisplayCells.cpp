/*
 * Checks the display cells through their own getters and setters: reuse identifiers, colours, the
 * text a setter leaves on a label, and the behaviour peculiar to the amount, number, date,
 * description, picker and tab selector cells. The shared tables carry functions instead of cell
 * types: a MakeCell builds the cell, a Fill gives it a text and a Part picks the widget to look
 * at, so one test body serves cells that have no common label interface. The templates turn member
 * pointers into such functions and cast the ReusableCell back to its class, so a row must name one
 * and the same class throughout. The later tests build a concrete cell on the stack and call it
 * directly.
 */
#include "client/models/accounts/BankAccountWrapper.h"
#include "platform/Decimal.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/AttributedString.h"
#include "support/TestRegistry.h"
#include "ui/cells/GenericDateCell.h"
#include "ui/cells/GenericHeaderCell.h"
#include "ui/cells/GenericNumberCell.h"
#include "ui/cells/GenericTabSelectorCell.h"
#include "ui/cells/GenericValueCell.h"
#include "ui/cells/NVAccCollectionViewCell.h"
#include "ui/cells/NVAccSimpleCell.h"
#include "ui/cells/NVAmountSimpleCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"
#include "ui/cells/NVSimpleDescriptionCollectionViewCell.h"
#include "ui/cells/UIPickerCollectionViewCell.h"
#include "ui/controls/ZELTabSelector.h"
#include "ui/format/AttributedStringNorvik.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QtTest>

#include <functional>
#include <memory>

namespace TestDisplayCellsScope {

using MakeCell = std::function<ReusableCell *()>;
// A part of a cell: a label, or the content view.
using Part = std::function<QWidget *(ReusableCell *)>;
// Gives a cell a text through one of its setters.
using Fill = std::function<void(ReusableCell *, const QString &)>;

// Lets a data row carry a cell type without building the cell. Each call makes a new one, which
// the caller owns.
template <class Cell>
MakeCell make()
{
    return [] { return new Cell; };
}

// Getter stays a free template parameter because the getters return different pointer types; the
// lambda's declared QWidget * return type converts them all. The static_cast is unchecked, so Cell
// has to be the class that the same row's MakeCell builds.
template <class Cell, class Getter>
Part part(Getter getter)
{
    return [getter](ReusableCell *cell) -> QWidget * { return (static_cast<Cell *>(cell)->*getter)(); };
}

// Holds the member pointer by value and applies it to whatever text the row carries. It fits
// setters callable with a single QString; setters that need another argument type get their own
// helper or lambda.
template <class Cell, class Setter>
Fill fill(Setter setter)
{
    return [setter](ReusableCell *cell, const QString &text) { (static_cast<Cell *>(cell)->*setter)(text); };
}

// Bypasses the cell's setters and writes to the label itself, so a row built with it checks how
// the cell set the label up, above all its text format. The exact getter signature admits only
// const getters that return QLabel *.
template <class Cell>
Fill fillLabel(QLabel *(Cell::*getter)() const)
{
    return [getter](ReusableCell *cell, const QString &text) { (static_cast<Cell *>(cell)->*getter)()->setText(text); };
}

// Sends the text through a fresh account in which just the description is set. The row then covers
// the path from setAccount to the label, not only the label.
template <class Cell>
Fill fillAccountDescription()
{
    return [](ReusableCell *cell, const QString &text) {
        auto account = std::make_shared<BankAccountWrapper>();
        account->accountDescription = text;
        static_cast<Cell *>(cell)->setAccount(account);
    };
}

// The streamed values must follow the column order of looks_data: makeCell, part, role, color. Qt
// Test compares their types with the columns when the row is added at run time, so a swapped pair
// compiles and then fails.
template <class Cell, class Getter>
void lookRow(const char *name, Getter getter, int role, const QColor &color)
{
    QTest::newRow(name) << make<Cell>() << part<Cell>(getter) << role << color;
}

// Adds a row for settersShowServerTextsAsTheyAre, in the column order makeCell, fill, part, text.
// Fill and getter are separate arguments because a setter's text can land on a label with an
// unrelated name, as the picker's setValue does on selectionLabel.
template <class Cell, class Getter>
void setterRow(const char *name, const Fill &fill, Getter getter, const QString &text)
{
    QTest::newRow(name) << make<Cell>() << fill << part<Cell>(getter) << text;
}

// Needs no Cell parameter or cast, since contentView() is called on ReusableCell itself.
Part contentView()
{
    return [](ReusableCell *cell) { return cell->contentView(); };
}

// Reads the palette, not painted pixels. For a background role this is only half the answer, so
// looks() also checks that the widget fills itself.
QColor shownColor(QWidget *widget, QPalette::ColorRole role)
{
    return widget->palette().color(role);
}

// What a label shows, and whether it could read it as markup.
QString shownText(QWidget *widget, bool *plain)
{
    // The cast gives null for anything that is not a QLabel, and the widget is then taken for an
    // AttributedLabel without a check. A Part handed to this function must return one of these two
    // types.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        *plain = label->textFormat() == Qt::PlainText;
        return label->text();
    }
    *plain = true; // an attributed label has no other way to show text
    return static_cast<AttributedLabel *>(widget)->text();
}

// Family and weight stay those of the default font, so an expected run built with this differs
// from the default in size alone.
QFont pixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

// A subclass that redraws itself its own way.
class CountingPickerCell : public UIPickerCollectionViewCell
{
public:
    int setups = 0;
    // The base version still runs, so the cell is drawn as usual. A setup() call made inside the
    // base constructor would not reach this override, because virtual calls there go to the class
    // under construction; the count covers calls after construction only.
    void setup() override
    {
        ++setups;
        UIPickerCollectionViewCell::setup();
    }
};

} // namespace TestDisplayCellsScope

// QTest columns and QFETCH store values by meta type, so the function types must be declared
// before the first addColumn that uses them. The macro specialises a Qt template and must stand at
// global scope, which is why the namespace closes and reopens around it. The three names are
// aliases of std::function: two with the same signature would define one specialisation twice and
// not compile.
Q_DECLARE_METATYPE(TestDisplayCellsScope::MakeCell)
Q_DECLARE_METATYPE(TestDisplayCellsScope::Part)
Q_DECLARE_METATYPE(TestDisplayCellsScope::Fill)

namespace TestDisplayCellsScope {

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once per row.
class TestDisplayCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The spelling is pinned exactly, capitals included: NVAccSimpleCell answers nvAccSimpleCell,
    // while NVAccCollectionViewCell keeps its leading capitals. The comparison is case sensitive,
    // so making the names uniform breaks rows here.
    void reuseIdentifiers_data()
    {
        QTest::addColumn<MakeCell>("makeCell");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("account row") << make<NVAccSimpleCell>() << "nvAccSimpleCell";
        QTest::newRow("account item") << make<NVAccCollectionViewCell>() << "NVAccCollectionViewCell";
        QTest::newRow("amount") << make<NVAmountSimpleCell>() << "nvAmountSimpleCell";
        QTest::newRow("description") << make<NVDescriptionSimpleCell>() << "nvDescriptionSimpleCell";
        QTest::newRow("description item") << make<NVSimpleDescriptionCollectionViewCell>() << "";
        QTest::newRow("value") << make<GenericValueCell>() << "genericCellValue";
        QTest::newRow("number") << make<GenericNumberCell>() << "genericCellNumber";
        QTest::newRow("date") << make<GenericDateCell>() << "genericCellDate";
        QTest::newRow("header") << make<GenericHeaderCell>() << "genericCellHeader";
        QTest::newRow("picker") << make<UIPickerCollectionViewCell>() << "pickerCollectionViewCell";
        QTest::newRow("tab selector") << make<GenericTabSelectorCell>() << "genericCellTabSelector";
    }

    void reuseIdentifiers()
    {
        QFETCH(MakeCell, makeCell);
        QFETCH(QString, identifier);
        // The maker returns a bare pointer to a cell without a parent. A failed QCOMPARE returns
        // from the function at once, and the unique_ptr frees the cell on that path too.
        std::unique_ptr<ReusableCell> cell(makeCell());
        QCOMPARE(cell->reuseIdentifier(), identifier);
    }

    void looks_data()
    {
        QTest::addColumn<MakeCell>("makeCell");
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("color");
        // Kept as int because the role column is declared int; streaming a QPalette::ColorRole
        // would not match the column's type. looks() casts it back.
        const int text = QPalette::WindowText;
        const int background = QPalette::Window;
        const QColor gray = BrandPalette::captionGray();
        const QColor green = BrandPalette::brandGreen();
        const QColor light = BrandPalette::lightBackground();
        const QColor black(Qt::black);

        lookRow<NVAccSimpleCell>("account row: info", &NVAccSimpleCell::simpleInfoLabel, text, gray);
        lookRow<NVAccSimpleCell>("account row: name", &NVAccSimpleCell::productNameLabel, text, black);
        lookRow<NVAccSimpleCell>("account row: number", &NVAccSimpleCell::accountNumberLabel, text, green);
        // Content view rows are written out, because contentView() already yields a finished Part
        // while lookRow expects a getter to wrap.
        QTest::newRow("account row: content") << make<NVAccSimpleCell>() << contentView() << background << light;
        lookRow<NVAccCollectionViewCell>("account item: info", &NVAccCollectionViewCell::simpleInfoLabel, text, gray);
        lookRow<NVAccCollectionViewCell>("account item: name", &NVAccCollectionViewCell::productNameLabel, text, black);
        lookRow<NVAccCollectionViewCell>("account item: number", &NVAccCollectionViewCell::accountNumberLabel, text,
                                         green);
        lookRow<NVAmountSimpleCell>("amount: label", &NVAmountSimpleCell::label, text, gray);
        lookRow<NVAmountSimpleCell>("amount: amount", &NVAmountSimpleCell::amountLabel, text, black);
        QTest::newRow("amount: content") << make<NVAmountSimpleCell>() << contentView() << background << light;
        lookRow<NVDescriptionSimpleCell>("description: label", &NVDescriptionSimpleCell::label, text, gray);
        lookRow<NVDescriptionSimpleCell>("description: text", &NVDescriptionSimpleCell::descriptionLabel, text, green);
        QTest::newRow("description: content")
            << make<NVDescriptionSimpleCell>() << contentView() << background << light;
        lookRow<NVSimpleDescriptionCollectionViewCell>("description item: title",
                                                       &NVSimpleDescriptionCollectionViewCell::title, text, gray);
        lookRow<NVSimpleDescriptionCollectionViewCell>("description item: text",
                                                       &NVSimpleDescriptionCollectionViewCell::descr, text, green);
        lookRow<GenericValueCell>("value: label", &GenericValueCell::lineLabel, text, gray);
        lookRow<GenericValueCell>("value: value", &GenericValueCell::lineValue, text, green);
        lookRow<GenericHeaderCell>("header: label", &GenericHeaderCell::lineLabel, text, gray);
        lookRow<GenericHeaderCell>("header: value", &GenericHeaderCell::lineValue, text, green);
        lookRow<GenericNumberCell>("number: label", &GenericNumberCell::lineLabel, text, gray);
        lookRow<GenericNumberCell>("number: number", &GenericNumberCell::lineNumber, text, green);
        lookRow<GenericDateCell>("date: label", &GenericDateCell::lineLabel, text, gray);
        lookRow<GenericDateCell>("date: date", &GenericDateCell::lineDate, text, green);
        // Black at five percent opacity. QColor stores alpha in 16 bits, so 0.05 becomes 3277 of
        // 65535. An alpha of 13 out of 255 looks the same but is stored as 13 * 257 = 3341 and
        // would compare unequal, so the way this colour is made matters.
        QColor separator(Qt::black);
        separator.setAlphaF(0.05);
        lookRow<UIPickerCollectionViewCell>("picker: separator", &UIPickerCollectionViewCell::separatorView, background,
                                            separator);
    }

    void looks()
    {
        QFETCH(MakeCell, makeCell);
        QFETCH(Part, part);
        QFETCH(int, role);
        QFETCH(QColor, color);
        std::unique_ptr<ReusableCell> cell(makeCell());
        QWidget *widget = part(cell.get());
        QCOMPARE(shownColor(widget, QPalette::ColorRole(role)), color);
        // A child widget does not paint its Window colour unless it fills its background. Without
        // this check the palette could be right while the parent shows through.
        if (role == QPalette::Window)
            QVERIFY(widget->autoFillBackground());
    }

    // The counterpart of the content rows in looks_data, where this cell has none: its content
    // view must leave the background unpainted. The caption is read from a fresh cell, before any
    // setLabelText, so the cell has to bring it along.
    void theAccountItemIsClearAndNamesTheSourceAccount()
    {
        NVAccCollectionViewCell cell;
        QVERIFY(!cell.contentView()->autoFillBackground());
        QCOMPARE(cell.simpleInfoLabel()->text(), QStringLiteral("Conta de origem"));
    }

    void settersShowServerTextsAsTheyAre_data()
    {
        QTest::addColumn<MakeCell>("makeCell");
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<Part>("part");
        // Holds tags, a bare ampersand and an entity. Read as markup, the tags would vanish and
        // &amp; would shrink to &; a setter that escaped the text would turn <b> into &lt;b&gt;.
        // Either change breaks the rule that the text stays as it came.
        const QString server = QStringLiteral("<b>Poupança</b> & <i>férias</i> &amp; 2016");
        QTest::addColumn<QString>("text");

        setterRow<NVAccSimpleCell>("account row: caption", fill<NVAccSimpleCell>(&NVAccSimpleCell::setLabelText),
                                   &NVAccSimpleCell::simpleInfoLabel, server);
        setterRow<NVAccSimpleCell>("account row: description", fillAccountDescription<NVAccSimpleCell>(),
                                   &NVAccSimpleCell::productNameLabel, server);
        setterRow<NVAccCollectionViewCell>("account item: caption",
                                           fill<NVAccCollectionViewCell>(&NVAccCollectionViewCell::setLabelText),
                                           &NVAccCollectionViewCell::simpleInfoLabel, server);
        setterRow<NVAccCollectionViewCell>("account item: description",
                                           fillAccountDescription<NVAccCollectionViewCell>(),
                                           &NVAccCollectionViewCell::productNameLabel, server);
        setterRow<NVAmountSimpleCell>("amount: caption", fill<NVAmountSimpleCell>(&NVAmountSimpleCell::setLabelText),
                                      &NVAmountSimpleCell::label, server);
        // This text has ordinary blanks but no no-break space, so setAmount finds no currency to
        // split off and must show it whole.
        setterRow<NVAmountSimpleCell>("amount: amount", fill<NVAmountSimpleCell>(&NVAmountSimpleCell::setAmount),
                                      &NVAmountSimpleCell::amountLabel, server);
        setterRow<NVDescriptionSimpleCell>("description: caption",
                                           fill<NVDescriptionSimpleCell>(&NVDescriptionSimpleCell::setLabelText),
                                           &NVDescriptionSimpleCell::label, server);
        setterRow<NVDescriptionSimpleCell>("description: text",
                                           fill<NVDescriptionSimpleCell>(&NVDescriptionSimpleCell::setDescriptionText),
                                           &NVDescriptionSimpleCell::descriptionLabel, server);
        setterRow<NVSimpleDescriptionCollectionViewCell>(
            "description item: text",
            fillLabel<NVSimpleDescriptionCollectionViewCell>(&NVSimpleDescriptionCollectionViewCell::descr),
            &NVSimpleDescriptionCollectionViewCell::descr, server);
        setterRow<GenericValueCell>("value: value", fillLabel<GenericValueCell>(&GenericValueCell::lineValue),
                                    &GenericValueCell::lineValue, server);
        setterRow<GenericHeaderCell>("header: label", fillLabel<GenericHeaderCell>(&GenericHeaderCell::lineLabel),
                                     &GenericHeaderCell::lineLabel, server);
        // The text is wrapped as a string value on its way into setNumber, and the label must show
        // it without trying to read a number from it.
        setterRow<GenericNumberCell>("number: text", Fill([](ReusableCell *cell, const QString &text) {
                                         static_cast<GenericNumberCell *>(cell)->setNumber(text);
                                     }),
                                     &GenericNumberCell::lineNumber, server);
        setterRow<UIPickerCollectionViewCell>("picker: title",
                                              fill<UIPickerCollectionViewCell>(&UIPickerCollectionViewCell::setTitle),
                                              &UIPickerCollectionViewCell::infoLabel, server);
        setterRow<UIPickerCollectionViewCell>("picker: value",
                                              fill<UIPickerCollectionViewCell>(&UIPickerCollectionViewCell::setValue),
                                              &UIPickerCollectionViewCell::selectionLabel, server);
        // Value and placeholder share selectionLabel. Here just one of them is set on a fresh
        // cell; thePickersLastTextWins covers both together.
        setterRow<UIPickerCollectionViewCell>(
            "picker: placeholder", fill<UIPickerCollectionViewCell>(&UIPickerCollectionViewCell::setPlaceholder),
            &UIPickerCollectionViewCell::selectionLabel, server);
    }

    void settersShowServerTextsAsTheyAre()
    {
        QFETCH(MakeCell, makeCell);
        QFETCH(Fill, fill);
        QFETCH(Part, part);
        QFETCH(QString, text);
        std::unique_ptr<ReusableCell> cell(makeCell());
        fill(cell.get(), text);
        bool plain = false;
        // shownText sets plain as a side effect, so this comparison has to run before plain is
        // checked.
        QCOMPARE(shownText(part(cell.get()), &plain), text);
        QVERIFY(plain);
    }

    void anAccountShowsItsNumberAsReceived()
    {
        NVAccSimpleCell cell;
        auto account = std::make_shared<BankAccountWrapper>();
        // The leading zeros are the point: a detour through a number would turn this into
        // 12345678901.
        account->accountNumber = QStringLiteral("00012345678901");
        cell.setAccount(account);
        // Equality of shared pointers compares addresses, so the cell must hand back the very
        // account it was given, not an equal copy. The conversion to a pointer to const gives both
        // sides the same type, which QCOMPARE needs.
        QCOMPARE(cell.account(), std::shared_ptr<const BankAccountWrapper>(account));
        QCOMPARE(cell.accountNumberLabel()->text(), QStringLiteral("00012345678901"));
        // The account has no description, and the name label must not fall back on the number.
        QCOMPARE(cell.productNameLabel()->text(), QString());
    }

    void theAmountSplitsItsCurrencyOff_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<AttributedString>("shown");
        // Takes real formatter output instead of a typed string, so the row also fails if money()
        // stops putting a no-break space before the currency.
        const QString formatted = CurrencyFormat::money(Decimal::fromString(u"1234.5"), QStringLiteral("MZN"));
        AttributedString split;
        // The no-break space stays at the end of the black run, and only MZN turns gray at 14
        // pixels. The first run carries no font of its own.
        split.append(QStringLiteral("1.234,50\u00A0"), QColor(Qt::black));
        split.append(QStringLiteral("MZN"), BrandPalette::captionGray(), pixelFont(14));
        QTest::newRow("the money text: amount and currency") << formatted << split;
        // Appends the text with neither colour nor font, so these rows expect one unstyled run.
        auto unchanged = [](const QString &text) {
            AttributedString plain;
            plain.append(text);
            return plain;
        };
        QTest::newRow("a dash") << "-" << unchanged("-");
        QTest::newRow("no space") << "1.234,50MZN" << unchanged("1.234,50MZN");
        QTest::newRow("an ASCII blank does not split") << "1.234,50 MZN" << unchanged("1.234,50 MZN");
        // Two no-break spaces cut the text into three pieces, which is not an amount and a
        // currency, so it stays one run.
        QTest::newRow("two no-break spaces")
            << QStringLiteral("1.234,50\u00A0MZN\u00A0USD") << unchanged(QStringLiteral("1.234,50\u00A0MZN\u00A0USD"));
    }

    void theAmountSplitsItsCurrencyOff()
    {
        QFETCH(QString, amount);
        QFETCH(AttributedString, shown);
        NVAmountSimpleCell cell;
        QCOMPARE(cell.amountLabel()->font().pixelSize(), 16);
        cell.setAmount(amount);
        // Compares runs, because the joined text is the same whether or not the currency was split
        // off.
        QCOMPARE(cell.amountLabel()->attributedText().runs(), shown.runs());
    }

    void theNumberShowsATextAsItIsAndAnyOtherValuePlainly_data()
    {
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << QVariant(QStringLiteral("1.234,50 MZN")) << "1.234,50 MZN";
        // Only a text arrives already formatted. A plain number gets no decimal comma and no
        // padding: 12.5 stays 12.5 and does not become 12,50.
        QTest::newRow("double") << QVariant(12.5) << "12.5";
        QTest::newRow("integer") << QVariant(42) << "42";
        // A Decimal is a custom type, for which QVariant's own toString() gives an empty text
        // unless a converter is registered. The row asks for what Decimal::toString() says.
        QTest::newRow("decimal") << QVariant::fromValue(Decimal::fromString(u"1234.50"))
                                 << Decimal::fromString(u"1234.50").toString();
        QTest::newRow("nothing") << QVariant() << "";
    }

    void theNumberShowsATextAsItIsAndAnyOtherValuePlainly()
    {
        QFETCH(QVariant, number);
        QFETCH(QString, shown);
        GenericNumberCell cell;
        cell.setNumber(number);
        // The getter returns the value that went in, not the text on the label: a Decimal comes
        // back as a Decimal.
        QCOMPARE(cell.number(), number);
        QCOMPARE(cell.lineNumber()->text(), shown);
    }

    void theNumberShowsAnAttributedAmount()
    {
        GenericNumberCell cell;
        const AttributedString amount =
            AttributedStringNorvik::formatValueString(Decimal::fromString(u"-1234.5"), QStringLiteral("MZN"));
        cell.setAttribNumber(amount);
        QCOMPARE(cell.attribNumber(), amount);
        // The whole attributed string is compared, so the styling from formatValueString has to
        // reach the label along with the characters.
        QCOMPARE(cell.lineNumber()->attributedText(), amount);
    }

    void theDateShowsDayMonthAndYear()
    {
        GenericDateCell cell;
        const QDateTime date(QDate(2016, 3, 5), QTime(10, 30));
        cell.setDate(date);
        QCOMPARE(cell.date(), date);
        // 5 March 2016 gives 05-03-16; with day and month swapped it would read 03-05-16. The time
        // is not shown, yet date() above must still return it.
        QCOMPARE(cell.lineDate()->text(), QStringLiteral("05-03-16"));
    }

    void theDescriptionTakesTheHeightOfItsText()
    {
        NVDescriptionSimpleCell cell;
        // The width decides where the text wraps, so the cell gets its size and is shown before
        // the text is set. No events are processed between the setter and the checks, so the
        // setter must apply the new height at once.
        cell.resize(375, 200);
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        cell.setDescriptionText(QStringLiteral("Pagamento da renda de casa do mês de Março, com a parte do condomínio "
                                               "e a água em atraso desde Janeiro"));
        QLabel *label = cell.descriptionLabel();
        QCOMPARE(label->height(), label->heightForWidth(label->width()));
        // Proves that the text wrapped. A label of a single line would pass the comparison above
        // just as well.
        QVERIFY(label->height() >= 2 * label->fontMetrics().height());
    }

    void thePickerLooksEditableOrNot_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QColor>("labelBackground");
        QTest::addColumn<bool>("arrow");
        QTest::addColumn<int>("x");
        QTest::newRow("editable") << true << QColor(Qt::white) << true << 15;
        // A transparent colour has alpha 0 and stands for a background that is not filled at all.
        // x is the left edge of the selection label, 15 pixels in when editable and 0 when not.
        QTest::newRow("read only") << false << QColor(Qt::transparent) << false << 0;
    }

    void thePickerLooksEditableOrNot()
    {
        QFETCH(bool, editable);
        QFETCH(QColor, labelBackground);
        QFETCH(bool, arrow);
        QFETCH(int, x);
        UIPickerCollectionViewCell cell;
        cell.resize(375, 75);
        // Puts the cell in the opposite state first, so the call under test is a real change
        // whatever state a new cell starts in. The geometry from that state is what the end
        // compares with.
        cell.setEditable(!editable);
        const QRect before = cell.selectionLabel()->geometry();
        cell.setEditable(editable);
        QCOMPARE(cell.isEditable(), editable);
        QCOMPARE(cell.viewLabelBg()->autoFillBackground(), labelBackground.alpha() > 0);
        if (labelBackground.alpha() > 0)
            QCOMPARE(cell.viewLabelBg()->palette().color(QPalette::Window), labelBackground);
        // isVisibleTo tells whether the arrow would show if the cell did. The cell is never shown
        // here, so isVisible() would be false in both rows.
        QCOMPARE(cell.imageViewArrow()->isVisibleTo(&cell), arrow);
        QVERIFY(!cell.imageViewArrow()->pixmap().isNull());
        const QRect after = cell.selectionLabel()->geometry();
        QCOMPARE(after.x(), x);
        QCOMPARE(after.y(), before.y());
        // Only x may differ between the two states. Narrowing the label to make up for the shift
        // would fail here.
        QCOMPARE(after.size(), before.size());
    }

    void thePickersLastTextWins_data()
    {
        QTest::addColumn<bool>("valueLast");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("color");
        QTest::newRow("placeholder after value") << false << "Escolha o pacote" << BrandPalette::placeholderText();
        QTest::newRow("value after placeholder") << true << "DStv Compacto" << BrandPalette::brandGreen();
    }

    void thePickersLastTextWins()
    {
        QFETCH(bool, valueLast);
        QFETCH(QString, shown);
        QFETCH(QColor, color);
        UIPickerCollectionViewCell cell;
        // Both branches set the same two texts, so any difference in the result comes from the
        // order alone.
        if (valueLast) {
            cell.setPlaceholder(QStringLiteral("Escolha o pacote"));
            cell.setValue(QStringLiteral("DStv Compacto"));
        } else {
            cell.setValue(QStringLiteral("DStv Compacto"));
            cell.setPlaceholder(QStringLiteral("Escolha o pacote"));
        }
        // Both getters keep their own text whichever is on show, so neither can be read back from
        // the shared label.
        QCOMPARE(cell.placeholder(), QStringLiteral("Escolha o pacote"));
        QCOMPARE(cell.value(), QStringLiteral("DStv Compacto"));
        QCOMPARE(cell.selectionLabel()->text(), shown);
        QCOMPARE(cell.selectionLabel()->palette().color(QPalette::WindowText), color);
    }

    void aPickerSubclassRedrawsItselfOnEditable()
    {
        CountingPickerCell cell;
        cell.setItems({QStringLiteral("Mensal"), QStringLiteral("Anual")});
        cell.setIndex(1);
        cell.setEditable(true);
        // The count covers all three calls above: setEditable redraws once, and setItems and
        // setIndex must add nothing.
        QCOMPARE(cell.setups, 1);
        QCOMPARE(cell.items().value(int(cell.index())), QStringLiteral("Anual"));
    }

    void theTabSelectorFillsItsCell()
    {
        GenericTabSelectorCell cell;
        cell.resize(375, 65);
        // A layout gives its widgets their geometry once they are shown, so the comparison below
        // has to wait until the window is exposed.
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        QCOMPARE(cell.tabSelector()->geometry(), cell.contentView()->rect());
    }
};

// The moc include that follows holds the meta object code for the Q_OBJECT class declared in this
// source file. It comes last because it needs the full class definition.
NORVIK_TEST_MAIN(TestDisplayCells)
} // namespace TestDisplayCellsScope
#include "TestDisplayCells.moc"
