/*
 * Pins down how Decimal reads text, rounds, calculates and compares when results hold at most 38
 * significant digits. Each data-driven test gets its rows from the function of the same name
 * ending in _data, which Qt Test runs first. Operands and expected results are kept as text, so no
 * binary floating point gets between a row and the value it means. Results are mostly compared
 * through toString(), so a row also fixes the printed form: no trailing zeros, no exponent and no
 * minus on zero. Operands go through the lenient parser, so a fault there shows up in the
 * arithmetic tests too.
 */
#include "platform/Decimal.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <climits>

// Both enums are column types in the tables below, and Qt Test stores and fetches column values by
// their meta type.
Q_DECLARE_METATYPE(Decimal::Locale)
Q_DECLARE_METATYPE(Decimal::Rounding)

namespace TestDecimalScope {

// Readable values in failure messages.
char *toString(const Decimal &value)
{
    // QTest::toString allocates the array with new[], and whoever receives it has to delete it.
    return QTest::toString(value.toString());
}

// Reads an operand with fromString's default locale, which takes the point as the decimal
// separator. Text without a leading number gives NaN, so rows write "NaN", "abc" or "x" to get a
// NaN operand.
Decimal dec(const QString &text)
{
    return Decimal::fromString(text);
}

// The largest whole number that still fits in 38 digits. Adding 1 carries through every digit to 1
// followed by 38 zeros, which has a single significant digit again.
const QString nines38 = QString(38, u'9');

class TestDecimal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void parseOutOfRange();
    void exactParse_data();
    void exactParse();
    void strictParse_data();
    void strictParse();
    void exactSum_data();
    void exactSum();
    void fromLongLong_data();
    void fromLongLong();
    void arithmetic_data();
    void arithmetic();
    void divide_data();
    void divide();
    void multiply_data();
    void multiply();
    void rounded_data();
    void rounded();
    void compare_data();
    void compare();
    void nanPropagates();
    void exactSums();
};

// The lenient reading skips leading spaces, takes a sign and stops at the first character that
// does not fit, keeping what it has so far. NaN comes out only when no digit was read before that
// point.
void TestDecimal::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Decimal::Locale>("locale");
    QTest::addColumn<QString>("expected");

    const auto en = Decimal::Locale::EnUS;
    const auto de = Decimal::Locale::DeDE;
    QTest::newRow("plain") << "1234.5" << en << "1234.5";
    QTest::newRow("trailing zeros") << "1.50" << en << "1.5";
    QTest::newRow("leading zeros") << "0012300" << en << "12300";
    QTest::newRow("small") << "-0.001" << en << "-0.001";
    QTest::newRow("plus sign, spaces") << "  +7" << en << "7";
    QTest::newRow("stops at text") << "12.5abc" << en << "12.5";
    QTest::newRow("no integer digits") << ".5" << en << "0.5";
    QTest::newRow("no fraction digits") << "5." << en << "5";
    QTest::newRow("second point stops") << "1.2.3" << en << "1.2";
    // English texts have no grouping here: the comma ends the number, so the result is 1 and not
    // 1234.5.
    QTest::newRow("comma stops in en") << "1,234.5" << en << "1";
    QTest::newRow("negative zero") << "-0.00" << en << "0";
    // In German the dot groups and the comma starts the decimals. The no-break space before the
    // euro sign ends the number.
    QTest::newRow("de grouped, no-break space") << QStringLiteral("1.234,56\u00A0€") << de << "1234.56";
    QTest::newRow("de several groups") << "-1.234.567,8" << de << "-1234567.8";
    // The dot is followed by a comma and not by a digit, so it is no grouping dot. Reading ends
    // there with 1, and the ",5" is never reached.
    QTest::newRow("de dot needs digits around") << "1.,5" << de << "1";
    // Once the comma has been read a dot can no longer group, so this is 1.5 and not 1.53.
    QTest::newRow("de dot after comma stops") << "1,5.3" << de << "1.5";
    QTest::newRow("de comma only") << ",25" << de << "0.25";
    QTest::newRow("38 digits") << "-1234567890123456789.0123456789012345678" << en
                               << "-1234567890123456789.0123456789012345678";
    // Beyond 38 significant digits: half-even on what is cut off, the exponent kept.
    QTest::newRow("39 digits, tie to even")
        << "1234567890123456789012345678901234567.85" << en << "1234567890123456789012345678901234567.8";
    // The 38 digits kept end in 7 and the digit cut off is 5. 7 is odd, so it goes up to 8, and
    // the lost place comes back as a zero: ...775 becomes ...780.
    QTest::newRow("39 digits, tie to odd")
        << "123456789012345678901234567890123456775" << en << "123456789012345678901234567890123456780";
    // The digits kept end in an even 8, so a bare 5 after it would leave it alone. The 1 further
    // on makes the rest more than half, which gives 9: the parser may not decide on the first
    // digit cut off alone.
    QTest::newRow("tie broken by later digit")
        << "0.0123456789012345678901234567890123456785000001" << en << "0.012345678901234567890123456789012345679";
    // Rounding up turns 38 nines into 1 followed by 38 zeros, and the place cut off adds one more
    // zero, hence 39.
    QTest::newRow("carry into a new digit") << nines38 + "5" << en << "1" + QString(39, u'0');
    QTest::newRow("abc") << "abc" << en << "NaN";
    QTest::newRow("empty") << "" << en << "NaN";
    QTest::newRow("sign only") << "-" << en << "NaN";
    QTest::newRow("point only") << "." << en << "NaN";
    QTest::newRow("de comma only, no digits") << "," << de << "NaN";
}

void TestDecimal::parse()
{
    QFETCH(QString, text);
    QFETCH(Decimal::Locale, locale);
    QFETCH(QString, expected);
    const Decimal value = Decimal::fromString(text, locale);
    QCOMPARE(value.toString(), expected);
    // The flag and the text must agree, so that a value printed as a number is never NaN inside.
    QCOMPARE(value.isNaN(), expected == "NaN");
}

// The exponent has a limit between 6000 and 7000 places, in both directions. These texts have one
// significant digit at most, so only the exponent can make them fail. Beyond the limit the result
// is NaN, not zero or a clamped value.
void TestDecimal::parseOutOfRange()
{
    QCOMPARE(dec("1" + QString(6000, u'0')).toString(), "1" + QString(6000, u'0'));
    QVERIFY(dec("1" + QString(7000, u'0')).isNaN());
    QVERIFY(dec("0." + QString(7000, u'0') + "1").isNaN());
    // Without a nonzero digit the number of decimals does not matter: this is plain zero and not
    // out of range.
    QVERIFY(dec("0." + QString(7000, u'0')).isZero());
    // Exponents beyond the range also come out of arithmetic.
    const Decimal huge = dec("1" + QString(6000, u'0'));
    // 10^6000 times 10^6000 is 10^12000, beyond the limit although both factors are within it.
    QVERIFY((huge * huge).isNaN());
    // 5999 zeros and a 1 make 10^-6000. Its square is 10^-12000, and dividing 10^6000 by it gives
    // 10^12000, so both ends of the range are passed.
    const Decimal tiny = dec("0." + QString(5999, u'0') + "1");
    QVERIFY((tiny * tiny).isNaN());
    QVERIFY(huge.divide(tiny).isNaN());
}

// The exact reading stops at text as the lenient one does, but gives NaN where a nonzero digit
// would have to be rounded away.
void TestDecimal::exactParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("38 digits") << "-1234567890123456789.0123456789012345678"
                               << "-1234567890123456789.0123456789012345678";
    QTest::newRow("39 digits") << "1234567890123456789.01234567890123456789"
                               << "NaN";
    // From the leading 1 to the last decimal there are 43 digits, and the last one is not zero, so
    // nothing can be dropped without changing the value.
    QTest::newRow("a nonzero digit far below") << "1" + QString(40, u'0') + ".01"
                                               << "NaN";
    // The same length without a nonzero digit at the end: only the leading 1 is significant, so
    // the value is held exactly.
    QTest::newRow("zeros beyond 38 digits are exact") << "1" + QString(40, u'0') + ".000"
                                                      << "1" + QString(40, u'0');
    QTest::newRow("leading zeros do not count") << "0.000" + nines38 << "0.000" + nines38;
    QTest::newRow("stops at text") << "12.5abc"
                                   << "12.5";
    QTest::newRow("no number") << "abc"
                               << "NaN";
}

void TestDecimal::exactParse()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Decimal::exactFromString(text).toString(), expected);
}

// In the strict reading the whole text must be one number: an optional sign, digits and at most
// one decimal separator of the locale. Anything else gives NaN instead of a shorter number.
void TestDecimal::strictParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Decimal::Locale>("locale");
    QTest::addColumn<QString>("expected");

    const auto en = Decimal::Locale::EnUS;
    const auto de = Decimal::Locale::DeDE;
    QTest::newRow("integer") << "100" << en << "100";
    QTest::newRow("decimals") << "1234.56" << en << "1234.56";
    QTest::newRow("signs") << "-0.5" << en << "-0.5";
    QTest::newRow("plus sign") << "+7" << en << "7";
    // Digits may be missing after the separator, but a separator with no digits at all is refused
    // further down.
    QTest::newRow("trailing separator") << "5." << en << "5";
    QTest::newRow("comma in de_DE") << "12,30" << de << "12.3";
    QTest::newRow("38 digits") << nines38 << en << nines38;
    // The strict reading does not round: a 39th significant digit makes the text invalid, where
    // the lenient reading would carry into a new digit.
    QTest::newRow("39 digits") << nines38 + "9" << en << "NaN";
    QTest::newRow("trailing letters") << "100abc" << en << "NaN";
    QTest::newRow("exponent") << "1e30" << en << "NaN";
    QTest::newRow("capital exponent") << "1E2" << en << "NaN";
    QTest::newRow("grouping") << "1,000" << en << "NaN";
    // Grouping is refused even in the locale whose display texts use it; the lenient reading
    // accepts it.
    QTest::newRow("grouping in de_DE") << "1.000,50" << de << "NaN";
    QTest::newRow("empty") << "" << en << "NaN";
    QTest::newRow("space") << " " << en << "NaN";
    QTest::newRow("spaces around") << " 5 " << en << "NaN";
    QTest::newRow("two signs") << "+-1" << en << "NaN";
    QTest::newRow("two separators") << "1.2.3" << en << "NaN";
    QTest::newRow("sign alone") << "-" << en << "NaN";
    QTest::newRow("separator alone") << "." << en << "NaN";
    // These are decimal digits in Unicode, so a test such as QChar::isDigit would let them
    // through. Only the digits 0 to 9 count.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662") << en << "NaN";
}

void TestDecimal::strictParse()
{
    QFETCH(QString, text);
    QFETCH(Decimal::Locale, locale);
    QFETCH(QString, expected);
    QCOMPARE(Decimal::strictFromString(text, locale).toString(), expected);
    // The lenient reading of display texts is unchanged.
    if (expected != QStringLiteral("NaN"))
        QCOMPARE(Decimal::fromString(text, locale).toString(), expected);
}

// exactSum gives the sum only if 38 significant digits can hold it, and NaN otherwise. The +
// operator rounds in the same cases.
void TestDecimal::exactSum_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "1234.5"
                           << "0.06"
                           << "1234.56";
    // 36 digits before the point and 2 after it make 38, which just fits. The next row has one
    // digit more and fails.
    QTest::newRow("38 digits") << QString(36, u'1') << "0.11" << QString(36, u'1') + ".11";
    QTest::newRow("39 digits") << QString(37, u'1') << "0.11"
                               << "NaN";
    // The sum is written with 39 digits, but all except the first are zeros, so it is still exact.
    QTest::newRow("carry to 39 digits") << nines38 << "1"
                                        << "1" + QString(38, u'0');
    // The same carry plus a cent: the 1 at the far end of the zeros is significant, which makes 41
    // digits.
    QTest::newRow("carry with a cent") << nines38 << "1.01"
                                       << "NaN";
    QTest::newRow("difference") << "1"
                                << "-0." + QString(37, u'0') + "1"
                                << "0." + nines38;
    QTest::newRow("far smaller addend") << "100000000000000000000"
                                        << "0.000000000000000000001"
                                        << "NaN";
    QTest::newRow("not a number") << "NaN"
                                  << "1"
                                  << "NaN";
}

void TestDecimal::exactSum()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    QCOMPARE(dec(a).exactSum(dec(b)).toString(), expected);
    // Swapping the operands must not change the result, nor whether there is one.
    QCOMPARE(dec(b).exactSum(dec(a)).toString(), expected);
}

void TestDecimal::fromLongLong_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0LL << "0";
    QTest::newRow("hundred") << 100LL << "100";
    QTest::newRow("minus one") << -1LL << "-1";
    QTest::newRow("max") << LLONG_MAX << "9223372036854775807";
    // The magnitude of this value is one more than LLONG_MAX, so negating it as a long long would
    // overflow.
    QTest::newRow("min") << LLONG_MIN << "-9223372036854775808";
}

void TestDecimal::fromLongLong()
{
    QFETCH(qlonglong, value);
    QFETCH(QString, expected);
    QCOMPARE(Decimal(value).toString(), expected);
    QCOMPARE(Decimal(value), dec(expected));
}

// The operators round to 38 significant digits, ties to even. The rows sit on both sides of a tie,
// and where digits cancel, carry or lie far apart.
void TestDecimal::arithmetic_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QChar>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0.1 + 0.2") << "0.1" << QChar(u'+') << "0.2"
                               << "0.3";
    QTest::newRow("0.30 - 0.10") << "0.30" << QChar(u'-') << "0.10"
                                 << "0.2";
    QTest::newRow("sum to zero is not negative") << "-5.25" << QChar(u'+') << "5.25"
                                                 << "0";
    QTest::newRow("difference changes sign") << "1.5" << QChar(u'-') << "2.25"
                                             << "-0.75";
    QTest::newRow("near digits") << "123456789.123456789" << QChar(u'-') << "123456789.123456788"
                                 << "0.000000001";
    QTest::newRow("38 nines + 1") << nines38 << QChar(u'+') << "1"
                                  << "1" + QString(38, u'0');
    // The exact sum is a tie, and the last digit kept is an odd 9, so it goes up and carries
    // through all 38 digits.
    QTest::newRow("38 nines + 0.5 rounds up") << nines38 << QChar(u'+') << "0.5"
                                              << "1" + QString(38, u'0');
    QTest::newRow("tie kept even") << "12345678901234567890123456789012345678" << QChar(u'+') << "0.5"
                                   << "12345678901234567890123456789012345678";
    QTest::newRow("tie rounded to even") << "12345678901234567890123456789012345677" << QChar(u'+') << "0.5"
                                         << "12345678901234567890123456789012345678";
    QTest::newRow("below half") << "12345678901234567890123456789012345677" << QChar(u'+') << "0.4999999999"
                                << "12345678901234567890123456789012345677";
    QTest::newRow("far smaller addend") << "100000000000000000000" << QChar(u'+') << "0.000000000000000000001"
                                        << "100000000000000000000";
    QTest::newRow("1 - 1e-38 exact") << "1" << QChar(u'-') << "0." + QString(37, u'0') + "1"
                                     << "0." + nines38;
    // The exact difference is 0. followed by 38 nines and a 5. The last nine is odd, so the tie
    // goes up to 1.
    QTest::newRow("1 - 5e-39 tie") << "1" << QChar(u'-') << "0." + QString(38, u'0') + "5"
                                   << "1";
    // Here the digits after the 38 nines are 49, just below half, so the nines stay.
    QTest::newRow("1 - 5.1e-39") << "1" << QChar(u'-') << "0." + QString(38, u'0') + "51"
                                 << "0." + nines38;
    QTest::newRow("1 - 1e-50") << "1" << QChar(u'-') << "0." + QString(49, u'0') + "1"
                               << "1";
    // The exact sum lies a trace nearer to zero than the large operand. Cutting off instead of
    // rounding would give ...677.
    QTest::newRow("huge minus tiny") << "-12345678901234567890123456789012345678" << QChar(u'+')
                                     << "0." + QString(29, u'0') + "1"
                                     << "-12345678901234567890123456789012345678";

    QTest::newRow("1.5 * 1.5") << "1.5" << QChar(u'*') << "1.5"
                               << "2.25";
    QTest::newRow("signs") << "-0.000123" << QChar(u'*') << "98765.4321"
                           << "-12.1481481483";
    QTest::newRow("zero times negative") << "0" << QChar(u'*') << "-5"
                                         << "0";
    QTest::newRow("product rounded down") << "11111111111111111111" << QChar(u'*') << "11111111111111111111"
                                          << "123456790123456790120987654320987654320";
    // The exact product ends in 185. The 8 before the 5 is even and stays, so it becomes ...180;
    // in the next row ...155 becomes ...160, since 5 is odd.
    QTest::newRow("product tie to even") << "12345678901234567890123456789012345679" << QChar(u'*') << "15"
                                         << "185185183518518518351851851835185185180";
    QTest::newRow("product tie up") << "12345678901234567890123456789012345677" << QChar(u'*') << "15"
                                    << "185185183518518518351851851835185185160";
    // The exact square has 76 digits: 37 nines, an 8, 37 zeros and a 1. What is cut off is far
    // below half, so the 8 stays.
    QTest::newRow("38 nines squared") << nines38 << QChar(u'*') << nines38
                                      << QString(37, u'9') + "8" + QString(38, u'0');
}

void TestDecimal::arithmetic()
{
    QFETCH(QString, a);
    QFETCH(QChar, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    const Decimal x = dec(a);
    const Decimal y = dec(b);
    const Decimal result = op == u'+' ? x + y : op == u'-' ? x - y : x * y;
    QCOMPARE(result.toString(), expected);
    // Compares by value as well, so that a result and the same number read from text are equal
    // however they came about.
    QCOMPARE(result, dec(expected));
    if (op != u'-') { // commutative
        const Decimal swapped = op == u'+' ? y + x : y * x;
        QCOMPARE(swapped.toString(), expected);
    }
}

// Quotients rarely end, so the rounding mode decides the 38th digit. Leading zeros after the point
// do not count towards the 38.
void TestDecimal::divide_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<Decimal::Rounding>("rounding");
    QTest::addColumn<QString>("expected");

    const auto even = Decimal::Rounding::HalfEven;
    const auto up = Decimal::Rounding::HalfUp;
    const auto down = Decimal::Rounding::Down;
    const QString third = "0." + QString(38, u'3');
    const QString twoThirdsDown = "0." + QString(38, u'6');
    const QString twoThirdsUp = "0." + QString(37, u'6') + "7";
    QTest::newRow("1/3") << "1"
                         << "3" << even << third;
    QTest::newRow("2/3 half even") << "2"
                                   << "3" << even << twoThirdsUp;
    QTest::newRow("2/3 half up") << "2"
                                 << "3" << up << twoThirdsUp;
    QTest::newRow("2/3 down") << "2"
                              << "3" << down << twoThirdsDown;
    QTest::newRow("-2/3 half up") << "-2"
                                  << "3" << up << "-" + twoThirdsUp;
    // The sign comes from the divisor here. Down cuts towards zero, so the magnitude ends in 6 as
    // it does for the positive quotient.
    QTest::newRow("-2/3 down") << "2"
                               << "-3" << down << "-" + twoThirdsDown;
    QTest::newRow("22/7") << "22"
                          << "7" << even << "3.1428571428571428571428571428571428571";
    QTest::newRow("exact") << "10"
                           << "0.0004" << even << "25000";
    QTest::newRow("exact fraction") << "-1"
                                    << "-8" << down << "0.125";
    QTest::newRow("zero dividend") << "0"
                                   << "-7" << even << "0";
    // Division by zero gives NaN, whatever the dividend; there is no infinity.
    QTest::newRow("by zero") << "1"
                             << "0" << even << "NaN";
    QTest::newRow("zero by zero") << "0"
                                  << "0" << even << "NaN";
    // The quotient is 10^-38 plus about 10^-76. The second 1 falls on the 39th significant digit
    // and is rounded away.
    QTest::newRow("wide divisor") << "1" << nines38 << even << "0." + QString(37, u'0') + "1";
    // Quotients of 39 digits ending in 5.
    const QString odd1 = "30000000000000000000000000000000000001";
    // Halved, this ends in 1.5, and the value above ends in 0.5. Ties to even therefore give 2 and
    // 0, so one row goes up and the other down.
    const QString odd3 = "30000000000000000000000000000000000003";
    QTest::newRow("tie half even, even") << odd1 << "2" << even << "15000000000000000000000000000000000000";
    QTest::newRow("tie half up") << odd1 << "2" << up << "15000000000000000000000000000000000001";
    QTest::newRow("tie half even, odd") << odd3 << "2" << even << "15000000000000000000000000000000000002";
    QTest::newRow("tie down") << odd3 << "2" << down << "15000000000000000000000000000000000001";
}

void TestDecimal::divide()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(Decimal::Rounding, rounding);
    QFETCH(QString, expected);
    QCOMPARE(dec(a).divide(dec(b), rounding).toString(), expected);
}

void TestDecimal::multiply_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<Decimal::Rounding>("rounding");
    QTest::addColumn<QString>("expected");

    const auto even = Decimal::Rounding::HalfEven;
    const auto up = Decimal::Rounding::HalfUp;
    const auto down = Decimal::Rounding::Down;
    // Products of 39 digits ending in 5.
    const QString odd1 = "30000000000000000000000000000000000001";
    QTest::newRow("exact") << "0.25"
                           << "-48.5" << up << "-12.125";
    // The exact product is 15, 36 zeros and a 5. The digit before the 5 is 0, which is even, so
    // HalfEven drops the 5; HalfUp raises that place and gives ...010.
    QTest::newRow("tie half even") << odd1 << "5" << even << "150000000000000000000000000000000000000";
    QTest::newRow("tie half up") << odd1 << "5" << up << "150000000000000000000000000000000000010";
    // HalfUp takes ties away from zero: -...000.5 becomes -...001.
    QTest::newRow("negative tie half up") << odd1 << "-0.5" << up << "-15000000000000000000000000000000000001";
    QTest::newRow("tie down") << odd1 << "5" << down << "150000000000000000000000000000000000000";
    QTest::newRow("NaN") << "NaN"
                         << "2" << up << "NaN";
}

void TestDecimal::multiply()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(Decimal::Rounding, rounding);
    QFETCH(QString, expected);
    QCOMPARE(dec(a).multiply(dec(b), rounding).toString(), expected);
    // Ties the * operator to HalfEven, the mode it uses without saying so.
    if (rounding == Decimal::Rounding::HalfEven)
        QCOMPARE((dec(a) * dec(b)).toString(), expected);
}

// Each value is rounded in all three modes, to a number of decimals that may be zero or negative.
// Places that become zero are not padded, so 1.005 cut to two decimals prints as 1.
void TestDecimal::rounded_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("halfEven");
    QTest::addColumn<QString>("halfUp");
    QTest::addColumn<QString>("down");

    // A true tie in decimal, so HalfUp gives 1.01. As a double 1.005 lies slightly below the tie
    // and would give 1.
    QTest::newRow("1.005") << "1.005" << 2 << "1"
                           << "1.01"
                           << "1";
    QTest::newRow("1.015") << "1.015" << 2 << "1.02"
                           << "1.02"
                           << "1.01";
    QTest::newRow("-1.005") << "-1.005" << 2 << "-1"
                            << "-1.01"
                            << "-1";
    QTest::newRow("above half") << "1.0051" << 2 << "1.01"
                                << "1.01"
                                << "1";
    QTest::newRow("2.5") << "2.5" << 0 << "2"
                         << "3"
                         << "2";
    QTest::newRow("-3.5") << "-3.5" << 0 << "-4"
                          << "-4"
                          << "-3";
    QTest::newRow("carry") << "9.995" << 2 << "10"
                           << "10"
                           << "9.99";
    QTest::newRow("negative to zero") << "-0.004" << 2 << "0"
                                      << "0"
                                      << "0";
    // HalfEven goes to the even 0 and must lose the minus with it, while HalfUp moves away from
    // zero to -0.01.
    QTest::newRow("negative tie to zero") << "-0.005" << 2 << "0"
                                          << "-0.01"
                                          << "0";
    QTest::newRow("already short") << "123.4" << 2 << "123.4"
                                   << "123.4"
                                   << "123.4";
    QTest::newRow("integer") << "1500" << 0 << "1500"
                             << "1500"
                             << "1500";
    // -2 decimals rounds to whole hundreds: 1250 is a tie between 1200 and 1300, and 12 is the
    // even one.
    QTest::newRow("to tens") << "1250" << -2 << "1200"
                             << "1300"
                             << "1200";
    QTest::newRow("38 nines") << "0." + nines38 << 37 << "1"
                              << "1"
                              << "0." + QString(37, u'9');
    // The 9 is the first significant digit, yet it lies 99 places below the last one kept. Looking
    // only at its size would round up wrongly.
    QTest::newRow("far below") << "0." + QString(100, u'0') + "9" << 2 << "0"
                               << "0"
                               << "0";
    QTest::newRow("NaN") << "x" << 2 << "NaN"
                         << "NaN"
                         << "NaN";
}

void TestDecimal::rounded()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, halfEven);
    QFETCH(QString, halfUp);
    QFETCH(QString, down);
    const Decimal x = dec(value);
    QCOMPARE(x.rounded(decimals, Decimal::Rounding::HalfEven).toString(), halfEven);
    QCOMPARE(x.rounded(decimals, Decimal::Rounding::HalfUp).toString(), halfUp);
    QCOMPARE(x.rounded(decimals, Decimal::Rounding::Down).toString(), down);
}

void TestDecimal::compare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order"); // -1, 0, 1; 2 for unordered

    QTest::newRow("trailing zero") << "1.50"
                                   << "1.5" << 0;
    QTest::newRow("zero and minus zero") << "0"
                                         << "-0.0" << 0;
    QTest::newRow("signs") << "-1"
                           << "1" << -1;
    QTest::newRow("negatives") << "-2"
                               << "-1.5" << -1;
    QTest::newRow("negative and zero") << "-0.01"
                                       << "0" << -1;
    // 38 digits against one significant digit: comparing the digits without their place would put
    // the longer number first.
    QTest::newRow("longer but smaller") << "99." + nines38.left(36) << "100" << -1;
    QTest::newRow("same lead digit place") << "1.0000000000000000000000000000000000001"
                                           << "1" << 1;
    QTest::newRow("tiny and zero") << "0." + QString(60, u'0') + "1"
                                   << "0" << 1;
    QTest::newRow("NaN and number") << "NaN"
                                    << "1" << 2;
    // NaN is not even equal to itself, so == cannot be used to find it; isNaN() can.
    QTest::newRow("NaN and NaN") << "abc"
                                 << "abc" << 2;
}

void TestDecimal::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const Decimal x = dec(a);
    const Decimal y = dec(b);
    // A partial ordering has a fourth outcome for NaN. The 2 in the table stands for it and fits
    // none of the checks for less, equal or greater below.
    const std::partial_ordering expected = order == 2 ? std::partial_ordering::unordered
        : order < 0                                   ? std::partial_ordering::less
        : order > 0                                   ? std::partial_ordering::greater
                                                      : std::partial_ordering::equivalent;
    QVERIFY((x <=> y) == expected);
    QCOMPARE(x == y, order == 0);
    QCOMPARE(x != y, order != 0);
    QCOMPARE(x < y, order == -1);
    QCOMPARE(y < x, order == 1);
    // With NaN both x <= y and y < x are false, so neither may be written as the negation of the
    // other.
    QCOMPARE(x <= y, order == 0 || order == -1);
}

void TestDecimal::nanPropagates()
{
    const Decimal nan = Decimal::nan();
    const Decimal one(1);
    // NaN stands on either side of the operators and of divide, so no operation may look at the
    // other operand alone.
    for (const Decimal &result : {nan + one, one - nan, nan * one, one.divide(nan), nan.divide(one), -nan, nan.abs(),
                                  nan.rounded(2, Decimal::Rounding::HalfUp)}) {
        QVERIFY(result.isNaN());
        QVERIFY(!result.isZero());
        QVERIFY(!result.isNegative());
        QCOMPARE(result.toString(), "NaN");
    }
}

// Money sums must come out exactly, whatever the order of the terms.
void TestDecimal::exactSums()
{
    // With doubles 0.3 - 0.1 - 0.2 leaves about -2.8e-17, which would make a settled balance look
    // negative.
    Decimal balance = dec("0.30");
    for (const char *amount : {"0.10", "0.20"})
        balance = balance - dec(amount);
    QVERIFY(balance.isZero());
    QVERIFY(!balance.isNegative());
    QCOMPARE((dec("-0.1") - dec("-0.1")).toString(), "0");

    // Relies on a default-constructed Decimal being zero. The cents from 1 to 1000 add up to
    // 500500, which is 5005 in whole units.
    Decimal total;
    for (int cents = 1; cents <= 1000; ++cents)
        total = total + Decimal(cents).divide(Decimal(100));
    QCOMPARE(total.toString(), "5005");
    QCOMPARE(dec("-12.34").abs().toString(), "12.34");
    QVERIFY(dec("-12.34").isNegative());
}

NORVIK_TEST_GUILESS_MAIN(TestDecimal)
} // namespace TestDecimalScope
#include "TestDecimal.moc"
