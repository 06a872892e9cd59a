// The account, movement, statement and overview records, read from replies with the cases their servers send:
// absent keys, one object where a list belongs, dates in other formats, amounts that are no numbers.
#include "support/ModelFixture.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include "client/models/accounts/AccountDetailsGroupWrapper.h"
#include "client/models/accounts/AccountMovementDetailsWrapper.h"
#include "client/models/accounts/AccountMovementsWrapper.h"
#include "client/models/accounts/AssetWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/ExtractResponseWrapper.h"
#include "client/models/accounts/ExtractWrapper.h"
#include "client/models/accounts/MovementDetailWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/models/dashboard/AccountAssetWrapper.h"
#include "client/models/dashboard/DashboardWrapper.h"
#include "client/models/dashboard/FinancialPlanWrapper.h"
#include "client/models/dashboard/IntegratedPositionWrapper.h"
#include "client/models/dashboard/MovementPageWrapper.h"
#include "client/models/messages/AlertWrapper.h"

#include <QJsonDocument>
#include <QTest>

namespace TestAccountRecordsScope {

using namespace ModelFixture;

// As the reply decoder gives it: numbers and booleans as text.
QJsonObject reply(const char *json)
{
    // Qt's parser has already turned a number into a numeric value before decoded() sees it, so
    // 12.50 and 12.5 come out alike. A test that needs the digits exactly as written has to give
    // them as JSON text.
    return decoded(QJsonDocument::fromJson(json).object());
}

// Parses into a default-built model and returns it by value, so a test can read a field straight
// off the result. A new model for each call means that no field can keep a value from an earlier
// reply.
template <class Model>
Model parsed(const char *json)
{
    Model model;
    model.parseObject(reply(json));
    return model;
}

// Expected dates are built in local time because the models keep the clock time of the text:
// "2024-05-09T10:12:00.000Z" must come out as 10:12 local, with the trailing Z not applied as UTC.
QDateTime local(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// Qt Test runs initTestCase first, and a slot with a _data partner once for each of its rows. The
// models are built inside the tests, so rows do not affect each other. What the tests share is
// process-wide: the time zone, pinned once for the whole run, and the default locale, which the
// one test that changes it puts back as its last step.
class TestAccountRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The pin has to come before any local date is built. Maputo is two hours ahead of UTC, so a
    // text wrongly read as UTC would give 12:12 instead of 10:12 and fail. On a machine running in
    // UTC, without the pin, both readings would look the same.
    void initTestCase() { pinTimeZone("Africa/Maputo"); }

    void accountTypeKey_data()
    {
        QTest::addColumn<QByteArray>("json");
        // A bare literal in a row is stored as a QString, which suits this column, while the JSON
        // column needs its QByteArray spelled out.
        QTest::addColumn<QString>("type");
        QTest::newRow("accountType") << QByteArray(R"({"accountType":"DO"})") << "DO";
        QTest::newRow("type") << QByteArray(R"({"type":"CRR"})") << "CRR";
        // Two keys can fill the same member, and accountType wins when both are sent: CRR under
        // type and DP under accountType give DP.
        QTest::newRow("both: accountType") << QByteArray(R"({"type":"CRR","accountType":"DP"})") << "DP";
        QTest::newRow("neither") << QByteArray("{}") << QString();
    }
    void accountTypeKey()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, type);
        QCOMPARE(parsed<BankAccountWrapper>(json.constData()).accountType, type);
    }

    void assetAmounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("pt_PT") << "1234567.5"
                               << "pt_PT" << QString::fromUtf8("1\u00a0234\u00a0567,50");
        QTest::newRow("en_US") << "1234567.5"
                               << "en_US"
                               << "1,234,567.50";
        // 0.125 lies exactly between 0.12 and 0.13, and the tie goes to the even last digit, 2.
        // Rounding half up would give 0.13.
        QTest::newRow("rounded half to even") << "0.125"
                                              << "en_US"
                                              << "0.12";
        QTest::newRow("negative") << "-1250000"
                                  << "en_US"
                                  << "-1,250,000.00";
        // These are 19 significant digits, while a double keeps about 15 to 17. The cents survive
        // only if the amount goes from text to decimal to text without passing through a double.
        QTest::newRow("beyond a double's digits") << "12345678901234567.89"
                                                  << "en_US"
                                                  << "12,345,678,901,234,567.89";
        // A text that is no number is shown as a dash, and so is a null amount in the next row;
        // neither may appear as zero, which would look like a real balance.
        QTest::newRow("no number") << "n/a"
                                   << "pt_PT"
                                   << "-";
        QTest::newRow("missing") << QString() << "pt_PT"
                                 << "-";
    }
    void assetAmounts()
    {
        QFETCH(QString, amount);
        QFETCH(QString, locale);
        QFETCH(QString, formatted);
        // The currency is handed to the wrapper but does not show up in this formatted value: the
        // expected texts hold only the amount or the dash.
        const AssetWrapper asset(amount, QStringLiteral("MZN"));
        QCOMPARE(asset.formattedValueWithLocaleIdentifier(locale), formatted);
        // No locale is fixed for the call without an identifier, so its exact text is not
        // compared. The check matters for the rows without a usable number, where a not-a-number
        // value could otherwise reach the text.
        QVERIFY(!asset.formattedValue().contains(QStringLiteral("NaN")));
    }

    void assetAmountReadOnceWithAPoint()
    {
        // A default-built QLocale takes on the current default, so this keeps the setting that the
        // last line restores.
        const QLocale device;
        // Under pt_PT the decimal sign is a comma. The amount in a reply is written with a point,
        // so reading it by the default locale would not give 12.5; the parse has to ignore that
        // locale, while the display follows it.
        QLocale::setDefault(QLocale(QStringLiteral("pt_PT")));
        auto asset = parsed<AssetWrapper>(R"({"amount":12.5,"currency":"MZN"})");
        QCOMPARE(asset.amountDecimal(), Decimal::fromString(u"12.5"));
        // The decimal is settled by the first amountDecimal() call at the latest. Changing the
        // amount text afterwards has no effect on it: it stays 12.5 and does not become 99. Code
        // that needs another amount cannot get it by assigning to this member.
        asset.amount = QStringLiteral("99");
        QCOMPARE(asset.amountDecimal(), Decimal::fromString(u"12.5"));
        // The description is made from the kept decimal too, hence 12,50 and not 99, with the
        // default locale's comma and the currency after it.
        QCOMPARE(asset.description(), QStringLiteral("12,50 MZN"));
        // The default locale belongs to the whole process, so later tests would format with pt_PT
        // if it stayed set.
        QLocale::setDefault(device);
    }

    // Two fallbacks are in play when a date is absent or unreadable: date, transactionDate and
    // issueDate become the distant past, while releaseDatePosition stays invalid. Code that uses
    // the first three gets a valid date but must treat the distant past as "none"; code that uses
    // the last must ask isValid().
    void movementDates_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("transactionDate");
        QTest::addColumn<QDateTime>("releaseDatePosition");
        const QDateTime past = BaseWrapper::distantPast();
        const QDateTime may = local(2024, 5, 9, 10, 12);
        QTest::newRow("service format") << QByteArray(R"({"date":"2024-05-09T10:12:00.000Z",
            "transactionDate":"2024-05-09T10:12:00.000Z","releaseDatePosition":"2024-05-09T10:12:00.000Z"})")
                                        << may << may << may;
        // An invalid QDateTime in the last column stands for "expect an invalid date".
        QTest::newRow("no dates") << QByteArray("{}") << past << past << QDateTime();
        // Neither the day-first form nor the form with a space in place of the T is accepted, even
        // though the second differs from the service format only slightly.
        QTest::newRow("another format") << QByteArray(R"({"date":"09/05/2024 10:12",
            "releaseDatePosition":"2024-05-09 10:12"})")
                                        << past << past << QDateTime();
        QTest::newRow("null") << QByteArray(R"({"date":null})") << past << past << QDateTime();
        // 2023 is not a leap year, so 29 February cannot be read. It must fall back to the distant
        // past and not roll over to 1 March.
        QTest::newRow("a day that does not exist")
            << QByteArray(R"({"date":"2023-02-29T10:12:00.000Z"})") << past << past << QDateTime();
    }
    void movementDates()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, transactionDate);
        QFETCH(QDateTime, releaseDatePosition);
        const auto movement = parsed<MovementWrapper>(json.constData());
        QCOMPARE(movement.date, date);
        QCOMPARE(movement.transactionDate, transactionDate);
        // None of the rows sends issueDate, so its fallback is the same for all of them and needs
        // no column.
        QCOMPARE(movement.issueDate, BaseWrapper::distantPast());
        // Validity is compared first, and the value only where a valid date is expected.
        QCOMPARE(movement.releaseDatePosition.isValid(), releaseDatePosition.isValid());
        if (releaseDatePosition.isValid())
            QCOMPARE(movement.releaseDatePosition, releaseDatePosition);
    }

    // The typology's code is looked up in a small table: DIVERS is 1, TIME_DEPOSIT 2, TRANSFERS 3
    // and PAYMENTS 4. Whatever is not found there, or not sent at all, gives 0.
    void movementTypes_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Qt Test checks a value's type against its column when a row is filled, so the numbers in
        // the rows have to be wrapped in quint32; a plain int would stop the test.
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("transfers") << QByteArray(R"({"operationTypology":{"code":"TRANSFERS","description":"T"}})")
                                   << quint32(3) << "TRANSFERS"
                                   << "T";
        QTest::newRow("divers") << QByteArray(R"({"operationTypology":{"code":"DIVERS"}})") << quint32(1) << "DIVERS"
                                << QString();
        QTest::newRow("time deposit") << QByteArray(R"({"operationTypology":{"code":"TIME_DEPOSIT"}})") << quint32(2)
                                      << "TIME_DEPOSIT" << QString();
        QTest::newRow("payments") << QByteArray(R"({"operationTypology":{"code":"PAYMENTS"}})") << quint32(4)
                                  << "PAYMENTS" << QString();
        // An unlisted code loses only its number: the type is 0, but the text CHARGES is kept in
        // operationTypeCode, so the two members have to be read together to tell this case from a
        // movement with no typology.
        QTest::newRow("outside the table")
            << QByteArray(R"({"operationTypology":{"code":"CHARGES"}})") << quint32(0) << "CHARGES" << QString();
        QTest::newRow("no typology") << QByteArray("{}") << quint32(0) << QString() << QString();
        // A plain text in the object's place is not taken for the code: "TRANSFERS" here gives 0
        // and a blank code, not 3.
        QTest::newRow("typology not an object")
            << QByteArray(R"({"operationTypology":"TRANSFERS"})") << quint32(0) << QString() << QString();
    }
    void movementTypes()
    {
        QFETCH(QByteArray, json);
        QFETCH(quint32, type);
        QFETCH(QString, code);
        QFETCH(QString, description);
        const auto movement = parsed<MovementWrapper>(json.constData());
        QCOMPARE(movement.movementType, type);
        QCOMPARE(movement.operationTypeCode, code);
        QCOMPARE(movement.operationTypeDescription, description);
    }

    void movementFields()
    {
        // Each key stands beside the member it should fill. fill() and verify() take the same
        // table, so a new field needs one new entry and is then both sent and checked. Note that
        // id goes to identifier, and type to movementTypeDescription rather than to the numeric
        // movementType.
        const QList<std::pair<QString, QString MovementWrapper::*>> texts{
            {QStringLiteral("documentNumber"), &MovementWrapper::documentNumber},
            {QStringLiteral("description"), &MovementWrapper::movementDescription},
            {QStringLiteral("amount"), &MovementWrapper::amount},
            {QStringLiteral("balance"), &MovementWrapper::balance},
            {QStringLiteral("balanceCurrency"), &MovementWrapper::balanceCurrency},
            {QStringLiteral("id"), &MovementWrapper::identifier},
            {QStringLiteral("type"), &MovementWrapper::movementTypeDescription},
            {QStringLiteral("orderNumberPosition"), &MovementWrapper::orderNumberPosition}};
        // All four dates are present and readable here; how they differ when they are not is the
        // concern of movementDates.
        const QList<std::pair<QString, QDateTime MovementWrapper::*>> dates{
            {QStringLiteral("transactionDate"), &MovementWrapper::transactionDate},
            {QStringLiteral("issueDate"), &MovementWrapper::issueDate},
            {QStringLiteral("date"), &MovementWrapper::date},
            {QStringLiteral("releaseDatePosition"), &MovementWrapper::releaseDatePosition}};
        QJsonObject object;
        fill(object, texts, dates);
        MovementWrapper movement;
        movement.parseObject(decoded(object));
        verify(movement, texts, dates);
        // None of the keys in the tables may fill accountId, so after parsing it is still null.
        QVERIFY(movement.accountId.isNull());
    }

    void movementPage()
    {
        // One reply covers three conversions: a bare object read as a list of one, a boolean that
        // arrives as text and is read back as a bool, and a number, 248, that is kept as text.
        const auto page = parsed<AccountMovementsWrapper>(R"({"movements":{"id":"M1"},"hasMore":true,
            "releaseDatePosition":"2024-05-09T10:12:00.000Z","orderNumberPosition":248})");
        QCOMPARE(page.movements.size(), 1);
        QCOMPARE(page.movements.first()->identifier, QStringLiteral("M1"));
        // The same key is a date in a movement but stays text on the page, exactly as it was
        // received, trailing Z included.
        QCOMPARE(page.releaseDatePosition, QStringLiteral("2024-05-09T10:12:00.000Z"));
        QCOMPARE(page.orderNumberPosition, QStringLiteral("248"));
        QVERIFY(page.hasMore);
    }

    void statements()
    {
        const auto holder = parsed<ExtractResponseWrapper>(R"({"externalId":"CLI-1","extracts":[
            {"fileName":"Extrato 04/2024.pdf","number":"E1","emissionDate":"2024-05-01T08:00:00.000Z"},
            {"fileName":"b.pdf","emissionDate":"01-05-2024"}, null]})");
        QCOMPARE(holder.externalId, QStringLiteral("CLI-1"));
        // Three entries are sent and two are kept: the null is dropped instead of leaving an empty
        // pointer in the list. That is also why last() below is the statement of b.pdf.
        QCOMPARE(holder.extracts.size(), 2);
        QCOMPARE(holder.extracts.first()->fileName, QStringLiteral("Extrato 04/2024.pdf"));
        QCOMPARE(holder.extracts.first()->number, QStringLiteral("E1"));
        QCOMPARE(holder.extracts.first()->emissionDate, local(2024, 5, 1, 8, 0));
        // "01-05-2024" is not in the service format. The statement's date is then invalid, not the
        // distant past as in a movement.
        QVERIFY(!holder.extracts.last()->emissionDate.isValid());
        QCOMPARE(parsed<ExtractResponseWrapper>(R"({"extracts":{"fileName":"a.pdf"}})").extracts.size(), 1);
    }

    void recordsNoRequestYields()
    {
        // The fields sit two levels down, and the inner key is spelled genericfields with a small
        // f while the member is genericFields. The id of an entry goes to movementId.
        const auto details = parsed<AccountMovementDetailsWrapper>(
            R"({"genericViewList":{"genericfields":[{"type":"T","value":"V","id":"M1"}]}})");
        QCOMPARE(details.genericFields.size(), 1);
        QCOMPARE(details.genericFields.first()->type, QStringLiteral("T"));
        QCOMPARE(details.genericFields.first()->value, QStringLiteral("V"));
        QCOMPARE(details.genericFields.first()->movementId, QStringLiteral("M1"));

        // The older account detail's header and lines have no key mapping: reading them raises.
        QVERIFY(!parsed<AccountDetailsGroupWrapper>("{}").header);
        // The empty reply above parses without raising, since it has nothing to map. A single
        // entry in lines is enough to raise, and the exception leaves parseObject itself, so a
        // caller that may receive lines has to expect it.
        AccountDetailsGroupWrapper group;
        QVERIFY_THROWS_EXCEPTION(NotAllowedException, group.parseObject(reply(R"({"lines":[{"lineType":1}]})")));
    }

    void dashboardLists_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("positions");
        QTest::addColumn<int>("assets");
        QTest::addColumn<int>("debts");
        QTest::addColumn<int>("alerts");
        QTest::newRow("lists") << QByteArray(R"({"integratedPositionViews":[{"currency":"MZN"},{"currency":"USD"}],
            "totalAssetsOnBaseCurrency":[{"amount":"1"}],"totalDebtOnBaseCurrency":[],
            "alertView":{"alerts":[{"id":"1"},{"id":"2"}]}})")
                               << 2 << 1 << 0 << 2;
        // Each of the four lists accepts a bare object as its only entry, including alerts, which
        // is nested inside alertView.
        QTest::newRow("one object for each list") << QByteArray(R"({"integratedPositionViews":{"currency":"MZN"},
            "totalAssetsOnBaseCurrency":{"amount":"1"},"totalDebtOnBaseCurrency":{"amount":"-2"},
            "alertView":{"alerts":{"id":"1"}}})") << 1
                                                  << 1 << 1 << 1;
        // Alerts are taken only from alertView. The top level holds two and alertView one, so the
        // expected count of 1 already shows which list was read.
        QTest::newRow("a top-level alerts list is not the customer's")
            << QByteArray(R"({"alerts":[{"id":"x"},{"id":"y"}],"alertView":{"alerts":[{"id":"1"}]}})") << 0 << 0 << 0
            << 1;
        QTest::newRow("only a top-level alerts list") << QByteArray(R"({"alerts":[{"id":"x"}]})") << 0 << 0 << 0 << 0;
        // An alertView without its inner key gives an empty list, the same result as no alertView
        // at all.
        QTest::newRow("alertView without alerts") << QByteArray(R"({"alertView":{}})") << 0 << 0 << 0 << 0;
    }
    void dashboardLists()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, positions);
        QFETCH(int, assets);
        QFETCH(int, debts);
        QFETCH(int, alerts);
        const auto dashboard = parsed<DashboardWrapper>(json.constData());
        QCOMPARE(dashboard.integratedPositions.size(), positions);
        QCOMPARE(dashboard.totalAssetsByCurrency.size(), assets);
        QCOMPARE(dashboard.totalDebtByCurrency.size(), debts);
        QCOMPARE(dashboard.alerts.size(), alerts);
        // A count alone would not reveal an entry from the wrong list, so the ids are looked at
        // too: x marks a top-level alert in the rows above.
        for (const auto &alert : dashboard.alerts)
            QVERIFY(alert->identifer != u"x");
    }

    void dashboardMovementPage()
    {
        // Several keys change names on the way in: beginDate fills startDate, totalPages fills
        // pageTotal and index fills pageIndex. The two numbers arrive as text after decoding and
        // are read back into integers.
        const auto dashboard = parsed<DashboardWrapper>(R"({"movementsPageView":{"beginDate":"2024-05-01T08:00:00.000Z",
            "endDate":"2024-05-09T10:12:00.000Z","totalPages":13,"index":1,"accountId":"A1001",
            "movements":[{"id":"M2"},{"id":"M1"}]}})");
        // The page is held by pointer, so it is checked before the reference below is taken.
        QVERIFY(dashboard.movementPage);
        const MovementPageWrapper &page = *dashboard.movementPage;
        QCOMPARE(page.startDate, local(2024, 5, 1, 8, 0));
        QCOMPARE(page.endDate, local(2024, 5, 9, 10, 12));
        QCOMPARE(page.pageTotal, 13);
        QCOMPARE(page.pageIndex, 1);
        QCOMPARE(page.accountId, QStringLiteral("A1001"));
        QCOMPARE(page.movements.size(), 2);
        // With no keys at all the total must be 0 and the list empty, so paging code can read both
        // without asking first whether they were sent.
        const auto empty = parsed<MovementPageWrapper>("{}");
        QCOMPARE(empty.pageTotal, 0);
        QVERIFY(empty.movements.isEmpty());
    }

    // The label drops the first eight characters and puts a star in their place: 14 characters
    // leave the last six, as in *678901, and 10 leave the last two, as in *89. A number of 9
    // characters, which would leave a single one, is shown whole.
    void accountAssetLabel_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("label");
        QTest::newRow("14 characters") << "00012345678901"
                                       << "*678901";
        QTest::newRow("10 characters") << "0123456789"
                                       << "*89";
        QTest::newRow("9 characters") << "012345678"
                                      << "012345678";
        QTest::newRow("none") << QString() << QString();
    }
    void accountAssetLabel()
    {
        QFETCH(QString, number);
        QFETCH(QString, label);
        AccountAssetWrapper entry;
        entry.accountNumber = number;
        QCOMPARE(entry.labelText(), label);
        // QString's comparison treats null and empty as equal, so nullness is compared apart: no
        // number must give a null label, not an empty one.
        QCOMPARE(entry.labelText().isNull(), label.isNull());
    }

    // value() gives the converted amount as a double and 0 when there is none. QCOMPARE allows
    // doubles a tiny relative difference, but against 0.0 it accepts only zero, so the last two
    // rows are exact.
    void accountAssetValue_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("value");
        QTest::newRow("converted") << QByteArray(R"({"converted":{"amount":"147556.43","currency":"MZN"}})")
                                   << 147556.43;
        QTest::newRow("a debt") << QByteArray(R"({"converted":{"amount":-1250000}})") << -1250000.0;
        // The original amount does not step in for a missing converted one: the result is 0, not
        // 5, so amounts in different currencies are not mixed up.
        QTest::newRow("no converted") << QByteArray(R"({"original":{"amount":"5"}})") << 0.0;
        QTest::newRow("converted without a number") << QByteArray(R"({"converted":{"amount":"x"}})") << 0.0;
    }
    void accountAssetValue()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, value);
        QCOMPARE(parsed<AccountAssetWrapper>(json.constData()).value(), value);
    }

    void integratedPosition()
    {
        // The two lists come in different shapes, accountsAssets as a list and accountsDebt as a
        // bare object, and the members are named accountAssets and accountDebts. The first asset
        // has both amounts, and the second carries an error in their place.
        const auto position = parsed<IntegratedPositionWrapper>(R"({"currency":"MZN",
            "totalAssets":{"amount":"10","currency":"MZN"},"totalDebt":{"amount":"-5","currency":"MZN"},
            "totalAssetsCurrentAccounts":{"amount":"7","currency":"MZN"},
            "accountsAssets":[{"name":"N","accountNumber":"00012345678901","accountType":"DO","description":"D",
                "original":{"amount":"2","currency":"USD"},"converted":{"amount":"127.8","currency":"MZN"}},
                {"accountNumber":"00012345678905","errorCode":"rate_unavailable","errorCodeMessage":"M"}],
            "accountsDebt":{"accountNumber":"00012345678904"}})");
        QCOMPARE(position.currency, QStringLiteral("MZN"));
        QCOMPARE(position.totalAssets->amount, QStringLiteral("10"));
        QCOMPARE(position.totalDebt->amount, QStringLiteral("-5"));
        QCOMPARE(position.totalAssetsCurrentAccounts->amount, QStringLiteral("7"));
        QCOMPARE(position.accountAssets.size(), 2);
        QCOMPARE(position.accountDebts.size(), 1);
        const AccountAssetWrapper &first = *position.accountAssets.first();
        QCOMPARE(first.name, QStringLiteral("N"));
        QCOMPARE(first.accountType, QStringLiteral("DO"));
        QCOMPARE(first.accountDescription, QStringLiteral("D"));
        QCOMPARE(first.original->currency, QStringLiteral("USD"));
        QCOMPARE(first.converted->amount, QStringLiteral("127.8"));
        // An entry whose conversion failed stays in the list with its error code and message, so
        // the count still matches what was sent.
        const AccountAssetWrapper &failed = *position.accountAssets.last();
        QCOMPARE(failed.errorCode, QStringLiteral("rate_unavailable"));
        QCOMPARE(failed.errorMessage, QStringLiteral("M"));
        // Without the converted key the pointer is null, not an asset with a blank amount; it must
        // be checked before it is followed.
        QVERIFY(!failed.converted);
    }

    void financialPlanEntry()
    {
        // The amounts and counts of a plan entry are all kept as text, so this table holds every
        // member that is not a date. Keys and members share their names here, unlike initPeriod in
        // the date table below, which fills planInitPeriod.
        const QList<std::pair<QString, QString FinancialPlanWrapper::*>> texts{
            {QStringLiteral("numbAmortization"), &FinancialPlanWrapper::numbAmortization},
            {QStringLiteral("valueAmortizationRent"), &FinancialPlanWrapper::valueAmortizationRent},
            {QStringLiteral("situation"), &FinancialPlanWrapper::situation},
            {QStringLiteral("balance"), &FinancialPlanWrapper::balance},
            {QStringLiteral("capitalValue"), &FinancialPlanWrapper::capitalValue},
            {QStringLiteral("interestValue"), &FinancialPlanWrapper::interestValue},
            {QStringLiteral("capitalDebt"), &FinancialPlanWrapper::capitalDebt},
            {QStringLiteral("planDescription"), &FinancialPlanWrapper::planDescription},
            {QStringLiteral("recordType"), &FinancialPlanWrapper::recordType},
            {QStringLiteral("taxWithoutInterest"), &FinancialPlanWrapper::taxWithoutInterest},
            {QStringLiteral("nominalTax"), &FinancialPlanWrapper::nominalTax},
            {QStringLiteral("taxStampWithoutInterest"), &FinancialPlanWrapper::taxStampWithoutInterest},
            {QStringLiteral("bonusValue"), &FinancialPlanWrapper::bonusValue},
            {QStringLiteral("liquidInterest"), &FinancialPlanWrapper::liquidInterest},
            {QStringLiteral("liquidRent"), &FinancialPlanWrapper::liquidRent},
            {QStringLiteral("interestStatus"), &FinancialPlanWrapper::interestStatus},
            {QStringLiteral("description2"), &FinancialPlanWrapper::description2},
            {QStringLiteral("numbStandardizationOperation"), &FinancialPlanWrapper::numbStandardizationOperation},
            {QStringLiteral("standardizationSegment"), &FinancialPlanWrapper::standardizationSegment},
            {QStringLiteral("totalTax"), &FinancialPlanWrapper::totalTax},
            {QStringLiteral("totalCommissions"), &FinancialPlanWrapper::totalCommissions},
            {QStringLiteral("totalExpenses"), &FinancialPlanWrapper::totalExpenses},
            {QStringLiteral("totalDebits"), &FinancialPlanWrapper::totalDebits},
            {QStringLiteral("valueOfInterest"), &FinancialPlanWrapper::valueOfInterest}};
        const QList<std::pair<QString, QDateTime FinancialPlanWrapper::*>> dates{
            {QStringLiteral("initPeriod"), &FinancialPlanWrapper::planInitPeriod},
            {QStringLiteral("endPeriod"), &FinancialPlanWrapper::endPeriod},
            {QStringLiteral("maturityExpiration"), &FinancialPlanWrapper::maturityExpiration},
            {QStringLiteral("situationDate"), &FinancialPlanWrapper::situationDate},
            {QStringLiteral("expirationInterest"), &FinancialPlanWrapper::expirationInterest}};
        QJsonObject object;
        fill(object, texts, dates);
        FinancialPlanWrapper entry;
        entry.parseObject(decoded(object));
        verify(entry, texts, dates);

        // A date without a time is not in the service format, and null counts as no date. Both
        // leave the member invalid, with no distant past in its place.
        const auto other = parsed<FinancialPlanWrapper>(R"({"initPeriod":"2024-06-05","endPeriod":null})");
        QVERIFY(!other.planInitPeriod.isValid());
        QVERIFY(!other.endPeriod.isValid());
    }
};

NORVIK_TEST_MAIN(TestAccountRecords)
} // namespace TestAccountRecordsScope
#include "TestAccountRecords.moc"
