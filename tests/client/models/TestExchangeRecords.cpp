// The exchange-rate and cheque-book records: one full reply per model (support/ModelFixture.h), then the unit
// prices of a rate row.
#include "client/models/exchange/BankCheckTypeWrapper.h"
#include "client/models/exchange/ForexResponseWrapper.h"
#include "client/models/exchange/ForexTableWrapper.h"
#include "client/models/exchange/ForexViewWrapper.h"
#include "client/models/exchange/ForexWrapper.h"
#include "support/ModelFixture.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

// The Decimal column of unitsForValue_data() and its QFETCH need the type known to Qt's meta-type
// system. The macro specialises a global Qt template, so it must stand outside the namespace and
// before those uses.
Q_DECLARE_METATYPE(Decimal)

namespace TestExchangeRecordsScope {

using namespace ModelFixture;

const TextFields<ForexTableWrapper> tableTexts{
    {"originCurrency", &ForexTableWrapper::originCurrency},
    {"originCurrencyDescription", &ForexTableWrapper::originCurrencyDescription}};
const DateFields<ForexTableWrapper> tableDates{{"lastUpdateDate", &ForexTableWrapper::lastUpdateDate}};
// Both prices are kept as the text received; the decimal unit prices are derived from them and
// tested further down.
const TextFields<ForexWrapper> rateTexts{
    {"currency", &ForexWrapper::currency},
    {"sellValue", &ForexWrapper::sellValue},
    {"buyValue", &ForexWrapper::buyValue},
    {"type", &ForexWrapper::type},
    {"description", &ForexWrapper::currencyDescription},
};
const DateFields<ForexWrapper> rateDates{{"lastUpdateDate", &ForexWrapper::lastUpdateDate}};
// The keys must match the reply letter for letter, "comission" included, since the parser looks
// them up in that form.
const TextFields<ForexResponseWrapper> simulationTexts{
    {"comission", &ForexResponseWrapper::comission},
    {"destinationCurrency", &ForexResponseWrapper::destinationCurrency},
    {"originCurrency", &ForexResponseWrapper::originCurrency},
    {"originValue", &ForexResponseWrapper::originValue},
    {"totalOperationValue", &ForexResponseWrapper::totalOperationValue},
};
// One table serves all four views of a simulation, which share a single model type.
const TextFields<ForexViewWrapper> legTexts{
    {"convertedValue", &ForexViewWrapper::convertedValue},
    {"exchangeType", &ForexViewWrapper::exchangeType},
    {"finalExchange", &ForexViewWrapper::finalExchange},
    {"intermediateValue", &ForexViewWrapper::intermediateValue},
};
const TextFields<BankCheckTypeWrapper> chequeTexts{
    {"id", &BankCheckTypeWrapper::identifier},
    {"checkType", &BankCheckTypeWrapper::checkType},
    {"checkTypeDescription", &BankCheckTypeWrapper::checkTypeDescription},
    {"currency", &BankCheckTypeWrapper::currency},
    {"quantityBatch", &BankCheckTypeWrapper::quantityBatch},
    {"priceCode", &BankCheckTypeWrapper::priceCode},
    {"reducedDescription", &BankCheckTypeWrapper::reducedDescription},
    {"expiryMonths", &BankCheckTypeWrapper::expiryMonths},
};

// 38 threes after the point: a quotient that needs more digits.
const QString third = QStringLiteral("0.") + QString(38, u'3');
// 1 / 2^55 is 5^55 * 10^-55, 39 digits that end in 5: a tie at the 38th.
const QString twoToThe55 = QStringLiteral("36028797018963968");
// An odd number of 38 digits: half of it is 15000000000000000000000000000000000000.5, which needs
// 39, so halving it forces a tie.
const QString oddTie = QStringLiteral("30000000000000000000000000000000000001");

// Parses into a plain object instead of a shared pointer, so a test can hold the row as const or
// change its members afterwards.
ForexWrapper rateRow(const QJsonObject &object)
{
    ForexWrapper row;
    row.parseObject(decoded(object));
    return row;
}

// First checks that the fields of exchange and cheque replies arrive, then the decimal arithmetic
// of a rate row. The buy side works with the reciprocal of buyValue and the sell side with
// sellValue itself. Results are held to 38 significant digits, and ties are rounded away from
// zero. Decimals are compared as text, so a wrong last digit shows.
class TestExchangeRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void table()
    {
        QJsonObject row;
        fill(row, rateTexts, rateDates);
        // As a null sits between two rows, the list must skip it and still take the row that
        // follows.
        QJsonObject object{{"exchangeTableEntryViewList", QJsonArray{row, QJsonValue(), row}}};
        fill(object, tableTexts, tableDates);
        const auto table = BaseWrapper::parse<ForexTableWrapper>(decoded(object));
        verify(*table, tableTexts, tableDates);
        QCOMPARE(table->items.size(), 2); // the null is skipped
        verify(*table->items.first(), rateTexts, rateDates);
    }

    void simulation()
    {
        QJsonObject leg;
        fill(leg, legTexts, {});
        QJsonObject object{{"sellBanknoteExchangeView", leg},
                           {"sellCurrencyExchangeView", leg},
                           {"buyBanknoteExchangeView", leg},
                           {"buyCurrencyExchangeView", leg}};
        fill(object, simulationTexts, {});
        const auto simulation = BaseWrapper::parse<ForexResponseWrapper>(decoded(object));
        verify(*simulation, simulationTexts, {});
        for (const auto &view : {simulation->sellBanknoteExchangeView, simulation->sellCurrencyExchangeView,
                                 simulation->buyBanknoteExchangeView, simulation->buyCurrencyExchangeView})
            verify(*view, legTexts, {});
        // A view whose key is absent stays a null pointer, so code that reads a simulation has to
        // test for it.
        QVERIFY(!BaseWrapper::parse<ForexResponseWrapper>(QJsonObject())->buyBanknoteExchangeView);
    }

    void chequeType()
    {
        QJsonObject object;
        fill(object, chequeTexts, {});
        verify(*BaseWrapper::parse<BankCheckTypeWrapper>(decoded(object)), chequeTexts, {});
        // The identifier is text in the model, yet a numeric id must be accepted: 3 becomes "3".
        const auto numeric = BaseWrapper::parse<BankCheckTypeWrapper>(decoded(QJsonObject{{"id", 3}}));
        QCOMPARE(numeric->identifier, QStringLiteral("3"));
    }

    void unitPrices_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("buy");
        QTest::addColumn<QString>("sell");
        // The buy price is 1 / 4 = 0.25, while the sell price is the value itself without its
        // trailing zeros.
        QTest::newRow("4") << QJsonObject{{"buyValue", "4"}, {"sellValue", "64.2500"}} << "0.25"
                           << "64.25";
        // 1 / 63.25 has 38 significant digits ending in 4189, followed by a 7. Rounding up makes
        // that 4190, and the final zero is dropped, which leaves the 37 digits expected here.
        QTest::newRow("a JSON number") << QJsonObject{{"buyValue", 63.25}, {"sellValue", 0.1}}
                                       << "0.01581027667984189723320158102766798419"
                                       << "0.1";
        // A zero buy value has no reciprocal; the price is then 0 instead of a division error.
        QTest::newRow("0") << QJsonObject{{"buyValue", "0.0000"}, {"sellValue", "9.1250"}} << "0"
                           << "9.125";
        // The sides differ when the value is missing or unreadable: buy falls back to 0, sell
        // reports NaN.
        QTest::newRow("absent") << QJsonObject{} << "0"
                                << "NaN";
        QTest::newRow("not a number") << QJsonObject{{"buyValue", "n/a"}, {"sellValue", "x"}} << "0"
                                      << "NaN";
        QTest::newRow("more than 38 digits") << QJsonObject{{"buyValue", "3"}} << third << "NaN";
        // The first 38 digits end in 2 and the rest is exactly half, so the expected text ends in
        // 3; rounding half to even would have kept the 2.
        QTest::newRow("a tie at the 38th digit")
            << QJsonObject{{"buyValue", twoToThe55}} << "0.000000000000000027755575615628913510590791702270507813"
            << "NaN";
    }
    void unitPrices()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, buy);
        QFETCH(QString, sell);
        const ForexWrapper rate = rateRow(row);
        QCOMPARE(rate.buySingleUnitPrice().toString(), buy);
        QCOMPARE(rate.sellSingleUnitPrice().toString(), sell);
    }

    // Once read, a unit price no longer follows the text it came from: new buyValue and sellValue
    // texts leave 0.25 and 64.25 in place. Code that changes a rate must use the setters. The
    // first two comparisons have to come before the assignments, because they do the reading.
    void unitPricesAreKept()
    {
        ForexWrapper rate = rateRow({{"buyValue", "4"}, {"sellValue", "64.25"}});
        QCOMPARE(rate.buySingleUnitPrice().toString(), QStringLiteral("0.25"));
        QCOMPARE(rate.sellSingleUnitPrice().toString(), QStringLiteral("64.25"));
        rate.buyValue = QStringLiteral("8");
        rate.sellValue = QStringLiteral("1");
        QCOMPARE(rate.buySingleUnitPrice().toString(), QStringLiteral("0.25"));
        QCOMPARE(rate.sellSingleUnitPrice().toString(), QStringLiteral("64.25"));

        // The setter takes the finished unit price, not a buy value to invert: 0.5 comes back as
        // 0.5, not as 2.
        rate.setBuySingleUnitPrice(Decimal::fromString(u"0.5"));
        rate.setSellSingleUnitPrice(Decimal(70));
        QCOMPARE(rate.buySingleUnitPrice().toString(), QStringLiteral("0.5"));
        QCOMPARE(rate.sellSingleUnitPrice().toString(), QStringLiteral("70"));
    }

    void unitsForValue_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<Decimal>("value");
        QTest::addColumn<QString>("buyUnits");
        QTest::addColumn<QString>("sellUnits");
        // Buying divides and selling multiplies: 1000 / 4 = 250 and 1000 * 64.25 = 64250.
        QTest::newRow("exact") << QJsonObject{{"buyValue", "4"}, {"sellValue", "64.2500"}} << Decimal(1000) << "250"
                               << "64250";
        // With a unit price of 0 the buy side gives 0 units for any ordinary amount, while the
        // sell side still works: 123.45 * 2 = 246.9.
        QTest::newRow("no buy value") << QJsonObject{{"buyValue", "0"}, {"sellValue", "2"}}
                                      << Decimal::fromString(u"123.45") << "0"
                                      << "246.9";
        QTest::newRow("a tie at the 38th digit")
            << QJsonObject{{"buyValue", "2"}, {"sellValue", oddTie}} << Decimal::fromString(u"-1") << "-0.5"
            << "-" + oddTie;
        // Doubling the odd number still fits in 38 digits and is exact. Halving it ends in .5 and
        // goes up to a last digit of 1, where half to even would leave 0.
        QTest::newRow("a product with a tie") << QJsonObject{{"buyValue", "0.5"}, {"sellValue", "0.5"}}
                                              << Decimal::fromString(oddTie) << "60000000000000000000000000000000000002"
                                              << "15000000000000000000000000000000000001";
        // The negative half ends in 1 as well, so ties move away from zero and not simply upwards.
        QTest::newRow("a negative product with a tie")
            << QJsonObject{{"buyValue", "2"}, {"sellValue", "-0.5"}} << Decimal::fromString(oddTie)
            << "15000000000000000000000000000000000001"
            << "-15000000000000000000000000000000000001";
    }
    void unitsForValue()
    {
        QFETCH(QJsonObject, row);
        QFETCH(Decimal, value);
        QFETCH(QString, buyUnits);
        QFETCH(QString, sellUnits);
        const ForexWrapper rate = rateRow(row);
        QCOMPARE(rate.buyCurrencyUnitsForValue(value).toString(), buyUnits);
        QCOMPARE(rate.sellCurrencyUnitsForValue(value).toString(), sellUnits);
    }
};

NORVIK_TEST_MAIN(TestExchangeRecords)
} // namespace TestExchangeRecordsScope
#include "TestExchangeRecords.moc"
