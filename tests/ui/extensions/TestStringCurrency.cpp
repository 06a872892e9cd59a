/*
 * Checks how amounts are written as currency in two locales, with the currency's symbol or with
 * its code. Negative amounts are put in parentheses without a minus sign.
 */
#include "support/TestRegistry.h"
#include "ui/extensions/StringCurrency.h"

#include <QtTest>

namespace TestStringCurrencyScope {

using namespace StringCurrency;

class TestStringCurrency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPositiveAmountShowsTheCodeWithoutTheSymbol_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("withSymbol");
        QTest::addColumn<QString>("withoutSymbol");
        // The code takes the symbol's place and position, with no space added.
        QTest::newRow("en_US positive") << "en_US" << 1234.5 << "$1,234.50"
                                        << "USD1,234.50";
        // Both columns are equal: a negative amount keeps the symbol even when the code is asked
        // for.
        QTest::newRow("en_US negative") << "en_US" << -1234.5 << "($1,234.50)"
                                        << "($1,234.50)";
        // A decimal comma, no grouping of the four digits, and a no-break space before the sign or
        // code.
        QTest::newRow("pt_PT positive") << "pt_PT" << 1234.5 << "1234,50\u00A0€"
                                        << "1234,50\u00A0EUR";
        QTest::newRow("pt_PT negative") << "pt_PT" << -1234.5 << "(1234,50\u00A0€)"
                                        << "(1234,50\u00A0€)";
    }

    void aPositiveAmountShowsTheCodeWithoutTheSymbol()
    {
        QFETCH(QString, locale);
        QFETCH(double, amount);
        QFETCH(QString, withSymbol);
        QFETCH(QString, withoutSymbol);
        QCOMPARE(formatCurrency(amount, QLocale(locale)), withSymbol);
        // Passing true must equal leaving the argument out.
        QCOMPARE(formatCurrency(amount, QLocale(locale), true), withSymbol);
        QCOMPARE(formatCurrency(amount, QLocale(locale), false), withoutSymbol);
    }

    void theDeviceLocaleByDefault()
    {
        // The default locale holds for the whole process, so the rows above name theirs explicitly
        // and don't depend on it.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QCOMPARE(formatCurrency(2.0), QStringLiteral("$2.00"));
    }
};

NORVIK_TEST_APPLESS_MAIN(TestStringCurrency)
} // namespace TestStringCurrencyScope
#include "TestStringCurrency.moc"
