// The term-deposit records: one full reply per model (support/ModelFixture.h), then the edge cases.
#include "client/models/BothWays.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/deposits/AccountProduct.h"
#include "client/models/deposits/DepositProductWrapper.h"
#include "client/models/deposits/InteressRateWrapper.h"
#include "client/models/deposits/InterestRatesWrapper.h"
#include "client/models/deposits/MobilizeDepositResponse.h"
#include "client/models/deposits/RateWrapper.h"
#include "client/models/deposits/ReinforceDepositResultWrapper.h"
#include "client/models/deposits/TermAccountProduct.h"
#include "client/models/deposits/TermsAssetWrapper.h"
#include "support/ModelFixture.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace TestDepositRecordsScope {

using namespace ModelFixture;

// Each pair ties a JSON key to the member that must receive it. fill() writes the keys and
// verify() reads the members through the same table, so a field added here is both sent and
// checked.
const TextFields<TermsAssetWrapper> assetTexts{{"value", &TermsAssetWrapper::value},
                                               {"currency", &TermsAssetWrapper::currency}};
// The two bounds of a row are nested objects, so they stay out of this table; rateTable() checks
// them through assetTexts.
const TextFields<RateWrapper> rateTexts{{"durationInDays", &RateWrapper::durationInDays}, {"rate", &RateWrapper::rate}};
// The key "description" lands in productDescription, which is not what description() returns: that
// method works from the name, as productDescription_data() shows.
const TextFields<DepositProductWrapper> productTexts{
    {"name", &DepositProductWrapper::name},
    {"description", &DepositProductWrapper::productDescription},
    {"shortDescription", &DepositProductWrapper::shortDescription},
    {"infoSheetUrl", &DepositProductWrapper::infoSheetUrl},
};
// The keys end in Value where the members end in Amount. The rate and the durations are not listed
// because interestBand() tests how they are converted to numbers.
const TextFields<InteressRateWrapper> bandTexts{{"minValue", &InteressRateWrapper::minimumAmount},
                                                {"maxValue", &InteressRateWrapper::maximumAmount}};
// Members that hold text as received. The balance, rate, age, day count and visible flag have
// other types, so portfolioAccount() sets and compares those one by one.
const TextFields<AccountProduct> accountTexts{
    {"id", &AccountProduct::accountId},
    {"accountNumber", &AccountProduct::accountNumber},
    {"description", &AccountProduct::accountDescription},
    {"accountType", &AccountProduct::accountType},
    {"currency", &AccountProduct::currency},
    {"overdrawnLimit", &AccountProduct::overdrawnLimit},
    {"swift", &AccountProduct::swift},
    {"productId", &AccountProduct::productId},
    {"subProductId", &AccountProduct::subProductId},
    {"productDescription", &AccountProduct::productDescription},
    {"firstHoldName", &AccountProduct::firstHolderName},
    {"accountFamily", &AccountProduct::accountFamily},
};
// Dates go to fill() and verify() as a separate argument, because these members hold a parsed date
// rather than the text of the reply.
const DateFields<AccountProduct> accountDates{{"creationDate", &AccountProduct::creationDate},
                                              {"maturityDate", &AccountProduct::maturityDate},
                                              {"beginningDate", &AccountProduct::beginningDate}};
const TextFields<TermAccountProduct> termTexts{
    {"name", &TermAccountProduct::name},
    {"infoSheetUrl", &TermAccountProduct::infoSheetUrl},
    {"interestRateDescription", &TermAccountProduct::interestRateDescription},
    {"shortDescription", &TermAccountProduct::productShortDescription},
    {"description", &TermAccountProduct::productDescription},
};
// The nested account is no text field, so mobilisation() adds it to the object by hand.
const TextFields<MobilizeDepositResponse> mobilisationTexts{
    {"netInterestAmount", &MobilizeDepositResponse::netInterestAmount},
    {"penaltyDays", &MobilizeDepositResponse::penaltyDays},
    {"penaltyRate", &MobilizeDepositResponse::penaltyRate},
};
const TextFields<ReinforceDepositResultWrapper> reinforcementTexts{
    {"id", &ReinforceDepositResultWrapper::accountId},
    {"accountNumber", &ReinforceDepositResultWrapper::accountNumber},
    {"nib", &ReinforceDepositResultWrapper::nib},
    {"iban", &ReinforceDepositResultWrapper::iban},
    {"holderType", &ReinforceDepositResultWrapper::holderType},
    {"accountType", &ReinforceDepositResultWrapper::accountType},
    {"operationId", &ReinforceDepositResultWrapper::operationId},
};
// extractPeriod sits here and not among the texts because the model parses it;
// reinforcementPeriod() covers the values that are not dates.
const DateFields<ReinforceDepositResultWrapper> reinforcementDates{
    {"extractPeriod", &ReinforceDepositResultWrapper::extractPeriod}};

// fromJson() gives a null document for malformed input, and object() on that is empty. A typing
// slip in a row's JSON therefore acts like "{}" and shows up as missing values, not as a parse
// error.
QJsonObject objectOf(const QByteArray &json)
{
    return decoded(QJsonDocument::fromJson(json).object());
}

// Shortcut for the edge cases that start from raw JSON. Its callers dereference the result at
// once, so use it for replies that must yield a model.
template <class Model>
std::shared_ptr<Model> parsed(const QByteArray &json)
{
    return BaseWrapper::parse<Model>(objectOf(json));
}

// Checks that deposit replies reach the right members with the right types. The full-reply tests
// build an object, pass it through decoded() and BaseWrapper::parse(), let verify() compare the
// tabled fields and then compare the rest by hand. A slot ending in _data supplies rows for the
// slot of the same name, which Qt Test runs once per row, so the two names must stay in step, as
// must the column names and the QFETCH names.
class TestDepositRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rateTable()
    {
        QJsonObject bound;
        fill(bound, assetTexts, {});
        // The bound is copied into the row, so it has to be filled before this line; keys added to
        // it later would not reach the row.
        QJsonObject row{{"minimum", bound}, {"maximum", bound}};
        fill(row, rateTexts, {});
        // The null stands between two good rows, so the test shows that parsing goes on after it:
        // three entries go in and two come out.
        const auto table = BaseWrapper::parse<InterestRatesWrapper>(
            decoded(QJsonObject{{"rates", QJsonArray{row, QJsonValue(), row}}, {"hasMore", true}}));
        // A failed QVERIFY leaves the slot, which keeps the lines below from dereferencing a null
        // table.
        QVERIFY(table);
        QVERIFY(table->hasMore);
        QCOMPARE(table->rates.size(), 2); // the null is skipped
        verify(*table->rates.first(), rateTexts, {});
        verify(*table->rates.first()->minimum, assetTexts, {});
        verify(*table->rates.first()->maximum, assetTexts, {});
    }

    void product()
    {
        // Three nested objects are flattened to one text each: the code for the product and
        // sub-product, but the name for the currency. The two codes differ, so swapping the
        // members would fail.
        QJsonObject object{{"subProduct", QJsonObject{{"code", "DPCR"}}},
                           {"product", QJsonObject{{"code", "DPC"}}},
                           {"currency", QJsonObject{{"name", "MZN"}}}};
        fill(object, productTexts, {});
        const auto product = BaseWrapper::parse<DepositProductWrapper>(decoded(object));
        verify(*product, productTexts, {});
        QCOMPARE(product->subProduct, QStringLiteral("DPCR"));
        QCOMPARE(product->productCode, QStringLiteral("DPC"));
        QCOMPARE(product->currency, QStringLiteral("MZN"));
    }

    void productDescription_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("description");
        QTest::newRow("a name") << QByteArray("{\"name\":\"Depósito Clássico\"}")
                                << QStringLiteral("Depósito Clássico");
        // An empty name counts as no name and gives the default, so a caller of description() does
        // not get a blank text here.
        QTest::newRow("an empty name") << QByteArray("{\"name\":\"\"}") << DepositProductWrapper::defaultDescription;
        // The "description" key is no fallback: the "x" is passed over and the default is
        // returned.
        QTest::newRow("no name") << QByteArray("{\"description\":\"x\"}") << DepositProductWrapper::defaultDescription;
    }
    void productDescription()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, description);
        QCOMPARE(parsed<DepositProductWrapper>(json)->description(), description);
    }

    // The interval is one number when both durations agree and "min - max" when they differ;
    // intervalDateAvailable() is true just in the second case. Numbers may arrive as JSON numbers
    // or as text.
    void interestBand_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("interval");
        QTest::newRow("one duration") << QByteArray("{\"minDuration\":30,\"maxDuration\":30,\"interessRate\":8.5}")
                                      << 8.5 << false << "30";
        QTest::newRow("a span") << QByteArray(
            "{\"minDuration\":\"30\",\"maxDuration\":\"90\",\"interessRate\":\"11.75\"}")
                                << 11.75 << true << "30 - 90";
        // Missing durations both read as 0, so they agree and the interval is "0" rather than "0 -
        // 0" or an empty text.
        QTest::newRow("nothing") << QByteArray("{}") << 0.0 << false << "0";
        // Conversion skips leading spaces and stops at the first character that is not part of the
        // number: "30 dias" gives 30, " 60" gives 60 and "7.5%" gives 7.5.
        QTest::newRow("texts led by numbers")
            << QByteArray("{\"minDuration\":\"30 dias\",\"maxDuration\":\" 60\",\"interessRate\":\"7.5%\"}") << 7.5
            << true << "30 - 60";
        // Text with no leading number and an explicit null both end as 0, the same result as
        // absent keys.
        QTest::newRow("unreadable") << QByteArray(
            "{\"minDuration\":\"x\",\"maxDuration\":null,\"interessRate\":\"n/a\"}")
                                    << 0.0 << false << "0";
    }
    void interestBand()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, rate);
        QFETCH(bool, available);
        QFETCH(QString, interval);
        // The label names the way the band was parsed, and QVERIFY2 prints it if that way gives no
        // model.
        for (const auto &[way, band] : bothWays<InteressRateWrapper>(json)) {
            QVERIFY2(band, way);
            // QCOMPARE on doubles allows a tiny relative difference, but none when 0 is expected,
            // so the unreadable rows must give exactly 0.
            QCOMPARE(band->interessRate, rate);
            QCOMPARE(band->intervalDateAvailable(), available);
            QCOMPARE(band->intervalDate(), interval);
        }
    }

    void interestBandTexts()
    {
        QJsonObject object;
        fill(object, bandTexts, {});
        verify(*BaseWrapper::parse<InteressRateWrapper>(decoded(object)), bandTexts, {});
    }

    void portfolioAccount()
    {
        // Mixes JSON types on purpose of coverage: amounts as text, id and duration as numbers,
        // and the flag "available" as the text "1" beside real booleans.
        QJsonObject terms{{"minimumAmount", "5000.00"},
                          {"maximumAmount", "50000000.00"},
                          {"id", 102},
                          {"maximumDuration", 365},
                          {"canBeIncreased", true},
                          {"canBeMobilized", false},
                          {"available", "1"},
                          {"canBeCreated", true}};
        // The terms must be complete before they go into the account object below, since that
        // takes a copy.
        fill(terms, termTexts, {});
        QJsonObject object{{"balance", "1234567.89"},
                           {"interestRate", 11.75},
                           {"visible", true},
                           {"age", 30},
                           {"numberOfDays", 365},
                           {"termAccountProduct", terms},
                           {"branch", QJsonObject{{"id", "0101"}, {"name", "Agência Maputo Baixa"}}}};
        fill(object, accountTexts, accountDates);
        const auto account = BaseWrapper::parse<AccountProduct>(decoded(object));
        verify(*account, accountTexts, accountDates);
        // Amounts are compared through toString(), which drops trailing zeros: "5000.00" in the
        // terms becomes "5000", while 1234567.89 has none to drop.
        QCOMPARE(account->balance.toString(), QStringLiteral("1234567.89"));
        QCOMPARE(account->interestRate, 11.75);
        // This member is a number, not a bool, so JSON true is expected as 1.0.
        QCOMPARE(account->visible, 1.0);
        QCOMPARE(account->age, 30);
        QCOMPARE(account->numberOfDays, 365);
        QVERIFY(account->branch);
        QCOMPARE(account->branch->name, QStringLiteral("Agência Maputo Baixa"));

        // The reference points into the account, which has to outlive it; the local shared pointer
        // sees to that.
        const TermAccountProduct &product = *account->termAccountProduct;
        verify(product, termTexts, {});
        QCOMPARE(product.minimumAmount.toString(), QStringLiteral("5000"));
        QCOMPARE(product.maximumAmount.toString(), QStringLiteral("50000000"));
        QCOMPARE(product.termId, 102);
        QCOMPARE(product.duration, 365);
        QVERIFY(product.canBeIncreased);
        QVERIFY(!product.canBeMobilized);
        QVERIFY(product.available);
        QVERIFY(product.canBeCreated);
    }

    // Amounts keep every digit the server sent, whether as a JSON number or as text.
    void portfolioAmounts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("minimum");
        QTest::newRow("numbers") << QByteArray(
            "{\"balance\":1234567.89,\"termAccountProduct\":{\"minimumAmount\":0.1}}")
                                 << "1234567.89"
                                 << "0.1";
        // 90071992547409.93 has no exact double. Neighbouring doubles are 1/64 apart at that size,
        // so the nearest is 90071992547409.9375 and going through one could change the cents.
        QTest::newRow("beyond double") << QByteArray(
            "{\"balance\":\"90071992547409.93\",\"termAccountProduct\":{\"minimumAmount\":\"-0.30\"}}")
                                       << "90071992547409.93"
                                       << "-0.3";
        // The same demand on a bare JSON number: as a double, 98765432109876.54 becomes
        // 98765432109876.546875, so the digits must be taken before any such conversion.
        QTest::newRow("beyond double, as numbers")
            << QByteArray("{\"balance\":98765432109876.54,\"termAccountProduct\":{\"minimumAmount\":-0.30}}")
            << "98765432109876.54"
            << "-0.3";
        // Unreadable text and null give NaN, not 0, so an unknown amount stays distinct from an
        // empty balance.
        QTest::newRow("unreadable") << QByteArray(
            "{\"balance\":\"n/a\",\"termAccountProduct\":{\"minimumAmount\":null}}")
                                    << "NaN"
                                    << "NaN";
        // An empty termAccountProduct object still creates the nested model, with NaN amounts; a
        // missing key leaves the pointer null, as portfolioVisible() checks.
        QTest::newRow("absent") << QByteArray("{\"termAccountProduct\":{}}") << "NaN"
                                << "NaN";
    }
    void portfolioAmounts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, balance);
        QFETCH(QString, minimum);
        for (const auto &[way, account] : bothWays<AccountProduct>(json)) {
            QVERIFY2(account && account->termAccountProduct, way);
            QCOMPARE(account->balance.toString(), balance);
            QCOMPARE(account->termAccountProduct->minimumAmount.toString(), minimum);
            // No row sends maximumAmount, so NaN is right for all of them.
            QCOMPARE(account->termAccountProduct->maximumAmount.toString(), QStringLiteral("NaN"));
        }
    }

    void portfolioVisible_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("visible");
        QTest::newRow("true") << QByteArray("{\"visible\":true}") << 1.0;
        QTest::newRow("\"1\"") << QByteArray("{\"visible\":\"1\"}") << 1.0;
        // False, null and a missing key all end as 0.0, so the model cannot tell them apart.
        QTest::newRow("false") << QByteArray("{\"visible\":false}") << 0.0;
        QTest::newRow("null") << QByteArray("{\"visible\":null}") << 0.0;
        QTest::newRow("absent") << QByteArray("{}") << 0.0;
    }
    void portfolioVisible()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, visible);
        const auto account = parsed<AccountProduct>(json);
        QCOMPARE(account->visible, visible);
        // No row sends a branch, terms or creation date, so this also pins the defaults: null
        // pointers and an invalid date.
        QVERIFY(!account->branch);
        QVERIFY(!account->termAccountProduct);
        QVERIFY(!account->creationDate.isValid());
    }

    void mobilisation()
    {
        QJsonObject object{{"account", QJsonObject{{"id", "A1001"}, {"balance", "130930.50"}}}};
        fill(object, mobilisationTexts, {});
        const auto outcome = BaseWrapper::parse<MobilizeDepositResponse>(decoded(object));
        verify(*outcome, mobilisationTexts, {});
        QCOMPARE(outcome->account->accountId, QStringLiteral("A1001"));
        // Here the balance is kept as text, so the trailing zero of "130930.50" survives, unlike
        // the decimal balance of AccountProduct.
        QCOMPARE(outcome->account->balance, QStringLiteral("130930.50"));
        // An empty reply still yields a response; just its account is null, so users of the
        // response must test that pointer.
        QVERIFY(!parsed<MobilizeDepositResponse>("{}")->account);
    }

    void reinforcement()
    {
        QJsonObject object{{"visible", true}};
        fill(object, reinforcementTexts, reinforcementDates);
        const auto result = BaseWrapper::parse<ReinforceDepositResultWrapper>(decoded(object));
        verify(*result, reinforcementTexts, reinforcementDates);
        QVERIFY(result->visible);
    }

    // The statement period is read as a date, so a periodicity name gives none.
    void reinforcementPeriod_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDate>("day");
        // The day is compared in the zone the parsed value carries. Midnight UTC turned into local
        // time west of Greenwich would give 31 May and fail.
        QTest::newRow("a date") << QByteArray("{\"extractPeriod\":\"2024-06-01T00:00:00.000Z\"}") << QDate(2024, 6, 1);
        // A null QDate in the day column means that no valid date is expected.
        QTest::newRow("a name") << QByteArray("{\"extractPeriod\":\"MENSAL\"}") << QDate();
        QTest::newRow("absent") << QByteArray("{}") << QDate();
    }
    void reinforcementPeriod()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDate, day);
        const QDateTime period = parsed<ReinforceDepositResultWrapper>(json)->extractPeriod;
        // Validity is compared first for every row, so a name wrongly read as a date fails here
        // even though the day check below is skipped.
        QCOMPARE(period.isValid(), day.isValid());
        if (day.isValid())
            QCOMPARE(period.date(), day);
    }
};

// The moc output included below needs the complete class, so that include must stay after the
// class definition.
NORVIK_TEST_MAIN(TestDepositRecords)
} // namespace TestDepositRecordsScope
#include "TestDepositRecords.moc"
