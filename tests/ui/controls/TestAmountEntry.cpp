/*
 * Types scripts of keys into a text field, then checks the text it shows and the amount read back
 * from it. Qt Test feeds a table of rows to one test function, where a key goes from the simulated
 * keyboard to the field, on to the field's delegate, and from there to AmountEntry, which writes
 * the resulting text. What a digit or comma does depends on how the present text came about
 * (typed, pasted, completed on leaving, set by the screen), so the order of keys in a row matters.
 */
#include "platform/Decimal.h"
#include "support/TestRegistry.h"
#include "ui/controls/AmountEntry.h"
#include "ui/controls/NVTextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

namespace TestAmountEntryScope {

using namespace Qt::StringLiterals;

// A form whose amount field follows the amount entry, as the transfer form and the payment cells do.
class AmountForm : public TextFieldEditDelegate
{
public:
    // False tells the field to leave its text alone: AmountEntry::edit has already dealt with the
    // edit, and true would let the raw characters in as well.
    bool shouldChangeCharactersInRange(QLineEdit *field, int start, int length, const QString &replacement) override
    {
        AmountEntry::edit(field, start, length, replacement);
        return false;
    }
};

// The keys as a customer presses them at the end of the field: "<" is Backspace, "^" a paste of what follows
// up to the next "^", "|" leaving the field and coming back to it.
void press(QLineEdit *field, const QString &keys)
{
    for (qsizetype at = 0; at < keys.size(); ++at) {
        const QChar key = keys.at(at);
        if (key == u'|') {
            // The field is not shown here and has no real focus to lose, so the events are sent to
            // it directly. Leaving completes the decimals: 1.234,5 becomes 1.234,50.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(field, &out);
            QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(field, &in);
        } else if (key == u'<') {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else if (key == u'^') {
            // An opening mark needs its closing one, because the loop goes on from the index found
            // here. In "^250^1" the marks are at 0 and 4, the text between them is pasted, and
            // typing resumes with the 1 at 5.
            const qsizetype end = keys.indexOf(u'^', at + 1);
            QGuiApplication::clipboard()->setText(keys.mid(at + 1, end - at - 1));
            QTest::keySequence(field, QKeySequence::Paste);
            at = end;
        } else {
            QTest::keyClicks(field, QString(key));
        }
    }
}

class TestAmountEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typed_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // Written with a point and without group marks or filled-up zeros, so 1.234,50 is 1234.5;
        // an empty field gives NaN, not 0.
        QTest::addColumn<QString>("amount");

        QTest::newRow("digits alone are cents") << "123" << u"1,23"_s << "1.23";
        QTest::newRow("a comma makes the digits units") << "1234,5" << u"1.234,5"_s << "1234.5";
        QTest::newRow("two decimals") << "1234,56" << u"1.234,56"_s << "1234.56";
        QTest::newRow("a third decimal is refused") << "1234,567" << u"1.234,56"_s << "1234.56";
        QTest::newRow("a second comma is refused") << "12,3,4" << u"12,34"_s << "12.34";
        QTest::newRow("a letter after the comma is refused") << "12,a3" << u"12,3"_s << "12.3";
        QTest::newRow("a comma first") << ",5" << u"0,5"_s << "0.5";
        QTest::newRow("a comma alone") << "7," << u"7,"_s << "7";
        // The cents go 0,01, 0,12, back to 0,01, then 0,13; the comma turns the digits 13 into
        // units.
        QTest::newRow("a comma after cents") << "12<3," << u"13,"_s << "13";
        QTest::newRow("Backspace takes a decimal") << "12,34<" << u"12,3"_s << "12.3";
        QTest::newRow("Backspace takes the comma back to cents") << "1234,<" << u"12,34"_s << "12.34";
        QTest::newRow("every digit deleted") << "123<<<"
                                             << ""
                                             << "NaN";
        // The three Backspaces take the decimal, then the comma, which leaves 0,05, then the 5.
        QTest::newRow("every digit deleted after a comma") << "5,2<<<"
                                                           << ""
                                                           << "NaN";
        QTest::newRow("pasted digits are units") << "^1000^" << u"1.000,00"_s << "1000";
        QTest::newRow("pasted 250") << "^250^" << u"250,00"_s << "250";
        QTest::newRow("pasted grouped") << "^1.000.000^" << u"1.000.000,00"_s << "1000000";
        // One point before three digits can mean a thousand or three decimals, so nothing is
        // entered. A second point or a comma settles it, as in the rows around this one.
        QTest::newRow("a pasted lone group mark is refused") << "^1.000^"
                                                             << ""
                                                             << "NaN";
        QTest::newRow("pasted decimals after a point") << "^50.5^" << u"50,50"_s << "50.5";
        QTest::newRow("pasted with decimals") << "^1.000,5^" << u"1.000,50"_s << "1000.5";
        QTest::newRow("pasted over a typed amount") << "12,5^250^" << u"250,00"_s << "250";
        QTest::newRow("typed after a paste") << "^250^1" << u"2.500,01"_s << "2500.01";
        QTest::newRow("12 units typed") << "123456789012,34" << u"123.456.789.012,34"_s << "123456789012.34";
        // As cents the 13 digits fit, with 11 units; the comma would make them 13 units, so it is
        // dropped and the cents stay.
        QTest::newRow("a 13th unit is refused") << "1234567890123," << u"12.345.678.901,23"_s << "12345678901.23";
        QTest::newRow("14 digits as cents") << "123456789012345" << u"123.456.789.012,34"_s << "123456789012.34";
        QTest::newRow("12 units and a comma") << "123456789012," << u"123.456.789.012,"_s << "123456789012";
        QTest::newRow("13 pasted units are refused") << "^1234567890123^"
                                                     << ""
                                                     << "NaN";
        // Where decimals already show, a comma goes to them and never changes the amount.
        QTest::newRow("a comma after leaving keeps the amount") << "1234,5|," << u"1.234,50"_s << "1234.5";
        QTest::newRow("a comma after leaving small decimals") << ",05|," << u"0,05"_s << "0.05";
        QTest::newRow("a comma after leaving cents") << "1234|," << u"12,34"_s << "12.34";
        // Leaving shows 1.234,50, the comma keeps that, Backspace takes the 0, and the 7 fills its
        // place.
        QTest::newRow("a comma after leaving goes to the decimals") << "1234,5|,<7" << u"1.234,57"_s << "1234.57";
        QTest::newRow("a third decimal after leaving is refused") << "12,5|,7" << u"12,50"_s << "12.5";
        QTest::newRow("a comma after a paste") << "^250^," << u"250,00"_s << "250";
        QTest::newRow("a comma after digits typed on a paste") << "^250^1," << u"2.500,01"_s << "2500.01";
        // The zeros a paste shows are no decimals of the customer's: the digits after a comma take their place.
        QTest::newRow("a comma and a digit on a paste") << "^1000^,5" << u"1.000,5"_s << "1000.5";
        QTest::newRow("a comma and a digit on a paste, left") << "^1000^,5|" << u"1.000,50"_s << "1000.5";
        QTest::newRow("two decimals on a paste") << "^1000^,57" << u"1.000,57"_s << "1000.57";
        QTest::newRow("a third decimal on a paste is refused") << "^1000^,578" << u"1.000,57"_s << "1000.57";
        // One zero goes from the text while the amount stays 1000.
        QTest::newRow("Backspace on a paste's zeros") << "^1000^,<" << u"1.000,0"_s << "1000";
    }
    void typed()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        NVTextField field;
        AmountForm form;
        field.setDelegate(&form);
        press(&field, keys);
        QCOMPARE(field.text(), shown);
        QCOMPARE(AmountEntry::amount(&field).toString(), amount);
    }

    void aTextTheScreenSetsIsEnteredFromTheRight()
    {
        NVTextField field;
        AmountForm form;
        field.setDelegate(&form);
        press(&field, u"12,5"_s);
        // The screen shows the amount again as it writes amounts: further digits enter as cents.
        field.setText(u"12,50"_s);
        // Digits 1250 followed by 1 make 12501 cents. Had the typed comma still counted after
        // setText, the 1 would have become the second decimal, 12,51.
        press(&field, u"1"_s);
        QCOMPARE(field.text(), u"125,01"_s);
        // Its decimals show: a comma keeps the amount.
        press(&field, u","_s);
        QCOMPARE(field.text(), u"125,01"_s);
    }
};

NORVIK_TEST_MAIN(TestAmountEntry)
} // namespace TestAmountEntryScope
#include "TestAmountEntry.moc"
