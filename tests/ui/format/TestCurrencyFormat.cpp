/*
 * Covers the amount and account number formatting and the text an amount field shows after an
 * edit. The functions take strings or a Decimal and return strings, so nearly everything is a
 * table of inputs and expected texts. Amounts are written with "." between groups and "," before
 * two decimals, and an unreadable one becomes "-". For the field, one table feeds each result into
 * the next edit, as typing does, while the other applies a single replacement at a given place.
 */
#include "platform/Decimal.h"
#include "support/TestRegistry.h"
#include "ui/format/CurrencyFormat.h"

#include <QTest>

namespace TestCurrencyFormatScope {

using namespace Qt::StringLiterals;
using namespace CurrencyFormat;

// 36 ones and the cents ",11", grouped as the field shows them.
const QString thirtyEightOnes = QStringList(12, "111").join(u'.') + u",11"_s;
// 1 and 39 zeros.
const QString tenToThe39 = "1" + QStringList(13, "000").join(u'.').prepend(u'.') + u",00"_s;

// A method ending in _data fills the table for the method of the same name, which then runs once
// per row. The column names there must match those in QFETCH.
class TestCurrencyFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void money_data();
    void money();
    void serviceAmounts_data();
    void serviceAmounts();
    void amountsInOtherLocales();
    void accountNumber_data();
    void accountNumber();
    void filteredNumberString_data();
    void filteredNumberString();
    void amountEntry_data();
    void amountEntry();
    void amountEdit_data();
    void amountEdit();
};

void TestCurrencyFormat::money_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("currency");
    // This column and the next two hold the expected text for Sign::None, Sign::Negative and
    // Sign::Direction.
    QTest::addColumn<QString>("none");
    QTest::addColumn<QString>("negative");
    QTest::addColumn<QString>("direction");

    QTest::newRow("positive, one no-break space before the currency")
        << "1234.5"
        << "MZN" << u"1.234,50\u00A0MZN"_s << u"1.234,50\u00A0MZN"_s << u"+ 1.234,50\u00A0MZN"_s;
    // The three signs side by side: none drops the minus, negative sets it against the digits, and
    // direction puts a blank between them.
    QTest::newRow("negative") << "-12.5"
                              << "MZN" << u"12,50\u00A0MZN"_s << u"-12,50\u00A0MZN"_s << u"- 12,50\u00A0MZN"_s;
    QTest::newRow("zero has no sign") << "0"
                                      << "USD" << u"0,00\u00A0USD"_s << u"0,00\u00A0USD"_s << u"0,00\u00A0USD"_s;
    // The value is rounded before the sign is chosen, so "-0,00" can't appear.
    QTest::newRow("negative rounding to zero is zero")
        << "-0.001"
        << "MZN" << u"0,00\u00A0MZN"_s << u"0,00\u00A0MZN"_s << u"0,00\u00A0MZN"_s;
    QTest::newRow("no currency: nothing after the digits") << "1000" << QString() << "1.000,00"
                                                           << "1.000,00"
                                                           << "+ 1.000,00";
    QTest::newRow("empty currency") << "-10"
                                    << ""
                                    << "10,00"
                                    << "-10,00"
                                    << "- 10,00";
    // The fraction .785 lies halfway between .78 and .79 and goes to the even digit, 8. Converting
    // the amount to a double would lose that tie.
    QTest::newRow("16 digits") << "1234567890123456.785"
                               << "MZN" << u"1.234.567.890.123.456,78\u00A0MZN"_s
                               << u"1.234.567.890.123.456,78\u00A0MZN"_s << u"+ 1.234.567.890.123.456,78\u00A0MZN"_s;
    // The placeholder stays the same for each sign, even Sign::None, and the currency is dropped.
    QTest::newRow("not a number shows alone") << "x"
                                              << "MZN"
                                              << "-"
                                              << "-"
                                              << "-";
}

void TestCurrencyFormat::money()
{
    QFETCH(QString, value);
    QFETCH(QString, currency);
    QFETCH(QString, none);
    QFETCH(QString, negative);
    QFETCH(QString, direction);
    const Decimal amount = Decimal::fromString(value);
    QCOMPARE(CurrencyFormat::money(amount, currency, Sign::None), none);
    QCOMPARE(CurrencyFormat::money(amount, currency, Sign::Negative), negative);
    // Left out, the sign defaults to Sign::Negative.
    QCOMPARE(CurrencyFormat::money(amount, currency), negative);
    QCOMPARE(CurrencyFormat::money(amount, currency, Sign::Direction), direction);
}

void TestCurrencyFormat::serviceAmounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unsignedText");
    QTest::addColumn<QString>("signedText");
    QTest::addColumn<QString>("unsignedWithCurrency");
    QTest::addColumn<QString>("signedWithCurrency");

    QTest::newRow("positive") << "1234.5" << u"1.234,50"_s << u"1.234,50"_s << u"1.234,50\u00A0MZN"_s
                              << u"1.234,50\u00A0MZN"_s;
    QTest::newRow("negative") << "-1234.5"
                              << "1.234,50" << u"-1.234,50"_s << u"1.234,50\u00A0MZN"_s << u"-1.234,50\u00A0MZN"_s;
    QTest::newRow("zero") << "0" << u"0,00"_s << u"0,00"_s << u"0,00\u00A0MZN"_s << u"0,00\u00A0MZN"_s;
    QTest::newRow("ten") << "10" << u"10,00"_s << u"10,00"_s << u"10,00\u00A0MZN"_s << u"10,00\u00A0MZN"_s;
    QTest::newRow("four digits") << "1000" << u"1.000,00"_s << u"1.000,00"_s << u"1.000,00\u00A0MZN"_s
                                 << u"1.000,00\u00A0MZN"_s;
    QTest::newRow("16 digits") << "-1234567890123456.7"
                               << "1.234.567.890.123.456,70" << u"-1.234.567.890.123.456,70"_s
                               << u"1.234.567.890.123.456,70\u00A0MZN"_s << u"-1.234.567.890.123.456,70\u00A0MZN"_s;
    // 1.005 is halfway between 1.00 and 1.01 and goes to the even 1,00; 1.015 in the next row goes
    // up to the even 1,02. Neither value has an exact binary form, so these ties hold just in
    // decimal arithmetic.
    QTest::newRow("half even 1.005") << "1.005" << u"1,00"_s << u"1,00"_s << u"1,00\u00A0MZN"_s << u"1,00\u00A0MZN"_s;
    QTest::newRow("half even 1.015") << "1.015" << u"1,02"_s << u"1,02"_s << u"1,02\u00A0MZN"_s << u"1,02\u00A0MZN"_s;
    // Reading stops after the number. The MZN in the last two columns comes from the argument and
    // not from this text, as the first two results show.
    QTest::newRow("leading number only") << "12.5 MZN" << u"12,50"_s << u"12,50"_s << u"12,50\u00A0MZN"_s
                                         << u"12,50\u00A0MZN"_s;
    // The number has 40 digits before the point, but a single significant one, so it can be held
    // exactly. The next row also has 40 digits, all of them significant, and is refused.
    QTest::newRow("zeros beyond 38 digits") << "1" + QString(39, u'0') + ".00" << tenToThe39 << tenToThe39
                                            << tenToThe39 + u"\u00A0MZN"_s << tenToThe39 + u"\u00A0MZN"_s;
    // Rounding it to 38 digits would change the cents.
    QTest::newRow("more digits than held exactly") << "12345678901234567890123456789012345678.91"
                                                   << "-"
                                                   << "-"
                                                   << "-"
                                                   << "-";
    // "NaN" must give the placeholder like any other text that isn't an amount.
    QTest::newRow("not a number") << "NaN"
                                  << "-"
                                  << "-"
                                  << "-"
                                  << "-";
    QTest::newRow("letters") << "abc"
                             << "-"
                             << "-"
                             << "-"
                             << "-";
    QTest::newRow("empty") << ""
                           << "-"
                           << "-"
                           << "-"
                           << "-";
}

void TestCurrencyFormat::serviceAmounts()
{
    QFETCH(QString, text);
    QFETCH(QString, unsignedText);
    QFETCH(QString, signedText);
    QFETCH(QString, unsignedWithCurrency);
    QFETCH(QString, signedWithCurrency);
    // The same text goes through all four functions, so a row shows what the sign and the currency
    // each add.
    QCOMPARE(formatAsCurrency(text), unsignedText);
    QCOMPARE(formatAsSignedCurrency(text), signedText);
    QCOMPARE(formatAsCurrencyWithCurrency(text, u"MZN"_s), unsignedWithCurrency);
    QCOMPARE(formatAsSignedWithCurrency(text, u"MZN"_s), signedWithCurrency);
}

void TestCurrencyFormat::amountsInOtherLocales()
{
    // The locale decides how the input is read and not how the result is written: the output has
    // the same form for en_US and de_DE.
    QCOMPARE(formatAsCurrencyWithLocaleWithId(u"1234.5"_s, u"en_US"_s), u"1.234,50"_s);
    QCOMPARE(formatAsSignedCurrencyWithLocaleWithId(u"-1.234,5"_s, u"de_DE"_s), u"-1.234,50"_s);
    QCOMPARE(formatAsCurrencyWithLocaleWithId(u"-1.234,5"_s, u"de_DE"_s), u"1.234,50"_s);
    // A point read with comma decimals is a group separator, not a decimal point.
    QCOMPARE(formatAsCurrencyWithLocaleWithId(u"1.5"_s, u"de_DE"_s), u"15,00"_s);
}

void TestCurrencyFormat::accountNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Fourteen digits are split into groups of 9, 2 and 3.
    QTest::newRow("14 digits") << "00012345678901"
                               << "000123456 78 901";
    // The length is counted in characters, so the "X" makes up the 14. It is then left out, and
    // the last group is one digit short.
    QTest::newRow("13 digits and a letter") << "0001234567890X"
                                            << "000123456 78 90";
    // The "A" is dropped and the digits after it move up: 12345 and 7890 fill the first group, 12
    // the second, and 34 is left for the third.
    QTest::newRow("letter inside 14") << "12345A78901234"
                                      << "123457890 12 34";
    // Any length other than 14 is returned unchanged, as are the 15 and 21 characters below.
    QTest::newRow("13 characters") << "0001234567890"
                                   << "0001234567890";
    QTest::newRow("15 characters") << "000123456789012"
                                   << "000123456789012";
    QTest::newRow("21 character NIB") << "000100000012345678957"
                                      << "000100000012345678957";
    QTest::newRow("empty") << ""
                           << "";
    // Also 14 characters, but returned unchanged. Dropping these digits, as letters are dropped,
    // would show a different account number.
    const QString arabicIndic = QString::fromUtf8("٠٠٠١٢٣٤٥٦٧٨٩٠١");
    QTest::newRow("Arabic-Indic digits") << arabicIndic << arabicIndic;
    const QString mixed = QString::fromUtf8("٠٠٠12345678901");
    QTest::newRow("some Arabic-Indic digits") << mixed << mixed;
}

void TestCurrencyFormat::accountNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(formatAsAccountNumber(text), shown);
}

void TestCurrencyFormat::filteredNumberString_data()
{
    QTest::addColumn<QString>("source");
    // In a mask "#" takes one digit from the source and any other character is a literal to be
    // written. isHex also lets the letters of hexadecimal digits through.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("isHex");
    QTest::addColumn<QString>("result");

    // The "-" of the source meets the "-" of the mask and is used up there, so it appears once.
    QTest::newRow("literal in the source is consumed") << "123-45"
                                                       << "###-##" << false << "123-45";
    // The source has a 4 where the mask has "-". The literal is written and the 4 is kept for the
    // next "#".
    QTest::newRow("literal written when the source lacks it") << "12345"
                                                              << "###-##" << false << "123-45";
    // The blank after the last digit is still written; the result ends at the next "#", which
    // finds nothing to take.
    QTest::newRow("literal written after the source ends") << "12"
                                                           << "## ##" << false << "12 ";
    QTest::newRow("hex digits kept") << "AB12"
                                     << "## ##" << true << "AB 12";
    // "A" and "B" are passed over without using up a "#", so 1 and 2 fill the first two places.
    QTest::newRow("hex digits skipped") << "AB12"
                                        << "## ##" << false << "12 ";
    // Once the mask is used up, the rest of the source is dropped.
    QTest::newRow("never longer than the mask") << "123456"
                                                << "###" << false << "123";
    // The two digits in the middle belong to another script and are skipped, so 1 and 3 fill the
    // mask.
    QTest::newRow("non-ASCII digits skipped") << u"1\u0662\u06633"_s << "##" << false << "13";
}

void TestCurrencyFormat::filteredNumberString()
{
    QFETCH(QString, source);
    QFETCH(QString, mask);
    QFETCH(bool, isHex);
    QFETCH(QString, result);
    QCOMPARE(CurrencyFormat::filteredNumberString(source, mask, isHex), result);
}

void TestCurrencyFormat::amountEntry_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("edits"); // replacement texts; "" is a deletion
    QTest::addColumn<QString>("result");

    // A typed digit enters as the last cent, and those already there move one place left.
    QTest::newRow("typed into an empty field") << "" << QStringList{"5"} << u"0,05"_s;
    // In cents: 5 * 10 + 7 = 57.
    QTest::newRow("typed digit shifts left") << u"0,05"_s << QStringList{"7"} << u"0,57"_s;
    QTest::newRow("typing to a grouped amount") << "" << QStringList{"1", "2", "3", "4", "5", "6"} << u"1.234,56"_s;
    // In cents: 123456 loses its last digit and leaves 12345, shown as 123,45.
    QTest::newRow("deletion drops the last digit") << u"1.234,56"_s << QStringList{""} << u"123,45"_s;
    // An amount that reaches zero becomes empty text rather than 0,00.
    QTest::newRow("deletion of the last cent shows the hint") << u"0,01"_s << QStringList{""} << "";
    // 99 cents become 9. Dividing by ten and rounding would give 10 cents instead.
    QTest::newRow("deletion never rounds up") << u"0,99"_s << QStringList{""} << u"0,09"_s;
    QTest::newRow("every digit deleted shows the hint") << u"0,99"_s << QStringList{"", ""} << "";
    // In cents the steps are 1, 12, 123, then 12 after the deletion and 124 at the end.
    QTest::newRow("type and delete") << "" << QStringList{"1", "2", "3", "", "4"} << u"1,24"_s;
    // More than one character at once counts as a paste: its digits are whole units and replace
    // the 0,05 instead of being shifted in as cents.
    QTest::newRow("pasted run is units") << u"0,05"_s << QStringList{"12"} << u"12,00"_s;
    QTest::newRow("pasted into an empty field") << "" << QStringList{"1234"} << u"1.234,00"_s;
    QTest::newRow("pasted 250") << "" << QStringList{"250"} << u"250,00"_s;
    QTest::newRow("letter leaves the text") << u"0,57"_s << QStringList{"a"} << u"0,57"_s;
    QTest::newRow("blank leaves the text") << u"0,57"_s << QStringList{" "} << u"0,57"_s;
    // With separators in it, the pasted text is read as a whole amount and its cents stay cents.
    QTest::newRow("paste read as its digits") << "" << QStringList{"1.234,56"} << u"1.234,56"_s;
    // The paste is refused as a whole; the 1 is not picked out of it.
    QTest::newRow("a paste with letters is refused") << u"0,57"_s << QStringList{"a1"} << u"0,57"_s;
    QTest::newRow("paste without a digit") << u"0,57"_s << QStringList{"-.,"} << u"0,57"_s;
    // Typed one by one: 36 digits end up before the comma and 2 after it. The next row shows that
    // one more leaves the text as it was.
    QTest::newRow("38 digits") << "" << QStringList(38, "1") << thirtyEightOnes;
    QTest::newRow("a 39th digit is refused") << thirtyEightOnes << QStringList{"1"} << thirtyEightOnes;
    QTest::newRow("deletion in an empty field") << "" << QStringList{""} << "";
    // The result is 123456789012345678 cents. That is above 2^53, where a double can no longer
    // hold every integer, so the last digits show that the arithmetic is exact.
    QTest::newRow("16 digits") << u"123.456.789.012.345,67"_s << QStringList{"8"} << u"1.234.567.890.123.456,78"_s;
}

void TestCurrencyFormat::amountEntry()
{
    QFETCH(QString, start);
    QFETCH(QStringList, edits);
    QFETCH(QString, result);
    QString text = start;
    // Each typed at the end, each deletion a Backspace there.
    for (const QString &edit : edits) {
        // A Backspace covers the last character. In an empty field there is none, so the range is
        // empty as well.
        const int length = edit.isEmpty() && !text.isEmpty() ? 1 : 0;
        // The result is the text for the next edit, so the rows follow the field through a whole
        // sequence.
        text = currencyStringByReplacingCharactersInRange(text, int(text.size()) - length, length, edit);
    }
    QCOMPARE(text, result);
}

void TestCurrencyFormat::amountEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");

    // Nine characters: the "." is at index 2, the digits 5, 6 and 9 at 3 to 5, and the "," at 6.
    const QString shown = u"12.569,87"_s;
    // The selection is removed first, so the 5 starts a new amount.
    QTest::newRow("typed over everything") << shown << 0 << 9 << "5" << u"0,05"_s;
    // The selection 569 goes and leaves 1287; the 4 takes its place, which gives 12487 cents.
    QTest::newRow("typed over some digits") << shown << 3 << 3 << "4" << u"124,87"_s;
    // The caret after "12" is ignored. Without a selection the digit goes to the end, so 1256987
    // becomes 12569875 cents.
    QTest::newRow("typed at the caret enters at the right") << shown << 2 << 0 << "5" << u"125.698,75"_s;
    QTest::newRow("everything deleted") << shown << 0 << 9 << ""
                                        << "";
    // Removes "12." and keeps 56987 cents; the groups are built anew from the digits that remain.
    QTest::newRow("some digits deleted") << shown << 0 << 3 << "" << u"569,87"_s;
    // Index 4 is the 6, so 125987 cents remain.
    QTest::newRow("a digit in the middle deleted") << shown << 4 << 1 << "" << u"1.259,87"_s;
    // Removing just the "," would have no effect, as formatting puts it back. The 9 before it goes
    // instead, leaving 125687 cents.
    QTest::newRow("a separator takes the digit before") << shown << 6 << 1 << "" << u"1.256,87"_s;
    // The same for the ".": the 2 before it goes and 156987 cents remain.
    QTest::newRow("a group mark takes the digit before") << shown << 2 << 1 << "" << u"1.569,87"_s;
    // There is no digit to take, so the text comes back exactly as it was and isn't even rewritten
    // as 0,05.
    QTest::newRow("nothing before a deleted separator") << u",05"_s << 0 << 1 << "" << u",05"_s;
    QTest::newRow("pasted grouped amount") << "" << 0 << 0 << "1.000,50" << u"1.000,50"_s;
    QTest::newRow("pasted amount without groups") << "" << 0 << 0 << "1000,50" << u"1.000,50"_s;
    // A single decimal means tenths: ",5" is filled up to ",50" and not read as 5 cents.
    QTest::newRow("pasted amount with one decimal") << "" << 0 << 0 << "1000,5" << u"1.000,50"_s;
    // Two points can't both be decimal points, so they are group marks and the amount is in whole
    // units.
    QTest::newRow("pasted groups without decimals") << "" << 0 << 0 << "1.000.000" << u"1.000.000,00"_s;
    // A lone "." before three digits may be a group mark or a decimal point: refused rather than guessed.
    QTest::newRow("a lone group mark is refused") << shown << 0 << 9 << "1.500" << shown;
    // Fewer than three digits after a lone point can't be a group, so the point is read as a
    // decimal one.
    QTest::newRow("decimals after a point") << "" << 0 << 0 << "50.5" << u"50,50"_s;
    QTest::newRow("two decimals after a point") << "" << 0 << 0 << "2.05" << u"2,05"_s;
    // A refused paste also leaves the selected text in place instead of deleting it.
    QTest::newRow("a minus is refused") << shown << 0 << 9 << "-50" << shown;
    QTest::newRow("a plus is refused") << "" << 0 << 0 << "+50"
                                       << "";
    QTest::newRow("pasted amount over a selection") << shown << 0 << 9 << "1.000,50" << u"1.000,50"_s;
    // The blanks around the amount are ignored, and the paste replaces the whole amount although
    // nothing is selected.
    QTest::newRow("pasted amount at the caret") << shown << 9 << 0 << " 1.000,50 " << u"1.000,50"_s;
    // A third decimal is refused rather than rounded to cents; here the field stays empty, and in
    // the next row it keeps its amount.
    QTest::newRow("three decimals are refused") << "" << 0 << 0 << "0,005"
                                                << "";
    QTest::newRow("three decimals over an amount are refused") << shown << 9 << 0 << "1,505" << shown;
    // Without a separator the digits are whole units: 100.050,00 and not 1.000,50.
    QTest::newRow("pasted digits alone are units") << "" << 0 << 0 << "100050" << u"100.050,00"_s;
}

void TestCurrencyFormat::amountEdit()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    QCOMPARE(currencyStringByReplacingCharactersInRange(text, start, length, replacement), result);
}

NORVIK_TEST_GUILESS_MAIN(TestCurrencyFormat)
} // namespace TestCurrencyFormatScope
#include "TestCurrencyFormat.moc"
