/*
 * Takes term deposits through their life in the client's services: rates and products, opening,
 * reinforcing, receipts, notices and mobilising, together with the refusals at each stage.
 * Requests go through callThrough, and their effect is checked from two sides, in the reply's
 * model and in the bank's ledger, portfolio or request journal. Interest is tested by moving the
 * clock of the bank's sessions, so a deposit ages by days within one test; the session lifetime
 * has to be raised first. The tables of refused or incomplete calls store request factories in
 * their rows and run them through a shared test body. Maria's login in initTest precedes the
 * tests, and only the company case logs in as someone else.
 */
#include "CatalogueRows.h"
#include "client/core/ErrorCodes.h"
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
#include "client/requests/deposits/CreateDPAccountService.h"
#include "client/requests/deposits/DepositsInterestRateService.h"
#include "client/requests/deposits/DepositsProductsService.h"
#include "client/requests/deposits/ListInterestRatesService.h"
#include "client/requests/deposits/MobilizeDepositService.h"
#include "client/requests/deposits/PortfolioDepositsService.h"
#include "client/requests/deposits/ReinforceDepositService.h"
#include "client/requests/deposits/ReinforceEmailNotification.h"
#include "client/requests/deposits/ReinforceGenerateReceipt.h"
#include "client/requests/deposits/ReinforceSMSNotification.h"
#include "sandbox/SandboxBank.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>

namespace TestDepositRequestsScope {

using namespace DemoCustomers;

using CatalogueRows::make;

const QString checking = QStringLiteral("A1001"); // Maria's current account
const QString savings = QStringLiteral("A1002");  // her deposit of the demo data
const QString mzn = QStringLiteral("MZN");
const QString dpc = QStringLiteral("DPC");
const QString dpcr = QStringLiteral("DPCR");
// In seconds, 86400, the unit in which the session lifetime and the clock steps below are given.
constexpr qint64 day = 24 * 60 * 60;
// The body that receiptThatIsNoDocument serves in place of a PDF; its "code" is what the test
// expects back as the server code.
const QByteArray unavailableReceipt = R"({"code":"receipt_unavailable","message":"Comprovativo indisponível."})";

// Amounts are built from decimal text so that one such as 2500.50 never passes through a double.
Decimal amount(const QString &text)
{
    return Decimal::fromString(text);
}

// Asks the bank anew on each call, so the result shows the portfolio at that moment and an
// AccountProduct fetched earlier does not follow later changes. It returns null when the account
// is not listed, which the tests also use to prove that an account is no deposit.
std::shared_ptr<AccountProduct> inPortfolio(const QString &accountId)
{
    for (const auto &account : listOf<AccountProduct>(callThrough(std::make_shared<PortfolioDepositsService>()))) {
        if (account->accountId == accountId)
            return account;
    }
    return nullptr;
}

// The PDF's text, once QPdfDocument has read it; empty when it does not open.
QString pdfText(const QByteArray &bytes)
{
    // Declared before the document so that it is destroyed after it: QPdfDocument reads from the
    // device it was given and does not own it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // Loading from a device may finish later, so the event loop has to run until the status leaves
    // Loading. A timeout and a failed load both end in an empty string, which then fails the
    // caller's search for text.
    if (!QTest::qWaitFor([&] { return document.status() != QPdfDocument::Status::Loading; })
        || document.status() != QPdfDocument::Status::Ready)
        return {};
    // Only the first page, index 0, is read, so text that moved to a second page would not be
    // found.
    return document.getAllText(0).text();
}

// Term deposits over pinned HTTPS, against the stand-in bank, after a real login.
class TestDepositRequests : public SandboxTestCase
{
    Q_OBJECT

protected:
    // The slots below call the services without logging in themselves and rely on the session
    // opened here.
    void initTest() override { QVERIFY(SandboxFixture::logIn(maria, mariaPassword)); }

private Q_SLOTS:
    void rateTable()
    {
        const CallOutcome outcome = callThrough(std::make_shared<ListInterestRatesService>());
        const auto table = outcome.model<InterestRatesWrapper>();
        QVERIFY(table);
        // The size is checked before first() and last() are used, because neither may be called on
        // an empty list.
        QCOMPARE(table->rates.size(), 6);
        QVERIFY(!table->hasMore);
        const RateWrapper &first = *table->rates.first();
        // Durations, limits and rates arrive as text and are compared as text, so the two decimals
        // of "5000.00" and "8.50" are part of what is expected.
        QCOMPARE(first.durationInDays, QStringLiteral("90"));
        QCOMPARE(first.minimum->value, QStringLiteral("5000.00"));
        QCOMPARE(first.maximum->currency, mzn);
        QCOMPARE(first.rate, QStringLiteral("8.50"));
        QCOMPARE(table->rates.last()->minimum->currency, QStringLiteral("USD"));
    }

    void interestBands_data()
    {
        QTest::addColumn<QString>("subProduct");
        QTest::addColumn<QStringList>("intervals");
        // A band of a single duration is shown as one number and a real span as "from - to". DPC90
        // has two bands of the same duration, hence "90" twice.
        QTest::newRow("one duration") << "DPC90" << QStringList{"90", "90"};
        QTest::newRow("spans") << dpcr << QStringList{"30 - 90", "91 - 180", "181 - 365"};
    }
    void interestBands()
    {
        QFETCH(QString, subProduct);
        QFETCH(QStringList, intervals);
        const CallOutcome outcome = callThrough(std::make_shared<DepositsInterestRateService>(subProduct));
        QStringList received;
        for (const auto &band : listOf<InteressRateWrapper>(outcome))
            received.append(band->intervalDate());
        // The order counts too: the bands have to arrive from the shortest duration to the
        // longest.
        QCOMPARE(received, intervals);
    }

    void products()
    {
        const auto products = listOf<DepositProductWrapper>(callThrough(std::make_shared<DepositsProductsService>()));
        QCOMPARE(products.size(), 3);
        QCOMPARE(products.first()->description(), QStringLiteral("Depósito Clássico"));
        QCOMPARE(products.first()->subProduct, QStringLiteral("DPC90"));
        QCOMPARE(products.first()->productCode, dpc);
        QCOMPARE(products.last()->currency, QStringLiteral("USD"));
    }

    void portfolioOfTheDemoData()
    {
        const auto deposit = inPortfolio(savings);
        QVERIFY(deposit);
        // This balance is a Decimal whose text drops trailing zeros, whereas the balance of a
        // BankAccountWrapper is text with two decimals, such as "20000.00" for a newly opened
        // deposit.
        QCOMPARE(deposit->balance.toString(), QStringLiteral("350000"));
        QCOMPARE(deposit->firstHolderName, QStringLiteral("Maria João Santos"));
        QCOMPARE(deposit->interestRate, 11.75);
        QCOMPARE(deposit->visible, 1.0);
        QCOMPARE(deposit->branch->name, QStringLiteral("Agência Maputo Baixa"));
        QCOMPARE(deposit->termAccountProduct->minimumAmount.toString(), QStringLiteral("10000"));
        // Compared in UTC so that the result does not depend on the time zone of the machine
        // running the test.
        QCOMPARE(deposit->maturityDate.toUTC(), QDateTime(QDate(2025, 1, 31), QTime(9, 0), Qt::UTC));
        // A current account is not a term deposit and must stay out of this list.
        QVERIFY(!inPortfolio(checking));
    }

    // Opened, seen in the portfolio, reinforced with a receipt, then partly mobilised 60 days later.
    void aDepositsLife()
    {
        // The clock moved later in this test belongs to the sessions, and the calls after the jump
        // of 60 days still use the login made before it. A lifetime of 365 days keeps that login
        // valid.
        m_sandbox->bank().sessions().setLifetime(365 * day);
        const CallOutcome created =
            callThrough(std::make_shared<CreateDPAccountService>(checking, amount(u"20000"_qs), 120, dpc, dpcr));
        const auto account = created.model<BankAccountWrapper>();
        QVERIFY(account);
        QCOMPARE(account->accountType, QStringLiteral("DP"));
        QCOMPARE(account->balance, QStringLiteral("20000.00"));
        const QString depositId = account->accountId;
        // The deposit is an account of the bank's ledger, paid from the source.
        SandboxLedger &ledger = m_sandbox->bank().ledger();
        QVERIFY(ledger.account(maria, depositId));
        // 125430.50 - 20000 = 105430.50: opening the deposit takes the money from the source at
        // once.
        QCOMPARE(ledger.account(maria, checking)->balance.toString(), QStringLiteral("105430.5"));

        auto deposit = inPortfolio(depositId);
        QVERIFY(deposit);
        QCOMPARE(deposit->balance.toString(), QStringLiteral("20000"));
        QCOMPARE(deposit->numberOfDays, 120);
        QCOMPARE(deposit->interestRate, 10.0); // the band of 91 to 180 days
        // Maturity lies exactly the requested number of days after the start;
        // depositHeldToMaturity relies on the same 120 days.
        QCOMPARE(deposit->beginningDate.daysTo(deposit->maturityDate), 120);
        QCOMPARE(deposit->termAccountProduct->name, QStringLiteral("Depósito Crescente"));

        // The request carries the deposit's present balance, 20000, besides the amount to add,
        // which is why the portfolio was read first.
        const CallOutcome reinforced = callThrough(std::make_shared<ReinforceDepositService>(
            checking, amount(u"2500.50"_qs), depositId, deposit->balance, dpc, dpcr, mzn, 120));
        const auto result = reinforced.model<ReinforceDepositResultWrapper>();
        QVERIFY(result);
        QCOMPARE(result->accountId, depositId);
        QCOMPARE(result->extractPeriod.toUTC().date().day(), 1);
        // The receipt below is requested by this identifier, so an empty one would make the next
        // step meaningless.
        QVERIFY(!result->operationId.isEmpty());

        const CallOutcome receipt = callThrough(std::make_shared<ReinforceGenerateReceipt>(result->operationId));
        QCOMPARE(receipt.successes(), 1);
        const QString text = pdfText(receipt.result().toByteArray());
        // Amounts in the receipt are written the Portuguese way, with a point for thousands and a
        // comma for decimals: 2500.50 becomes "2.500,50". On failure the extracted text is
        // printed.
        QVERIFY2(text.contains(result->operationId) && text.contains(u"2.500,50 MZN"), qPrintable(text));

        // Half the interest of 60 days on 5000 at 10%: 5000 * 10 * 60 / 36500 / 2 = 41.0958..., rounded down to
        // the cent.
        m_sandbox->bank().sessions().advanceClock(60 * day);
        // Only 5000 of the 22500.50 held is taken out, and interest is paid on that part alone.
        // The reinforcement was made on the opening day, so the whole balance has been held for
        // the same 60 days.
        const CallOutcome mobilised =
            callThrough(std::make_shared<MobilizeDepositService>(depositId, checking, amount(u"5000"_qs)));
        const auto outcome = mobilised.model<MobilizeDepositResponse>();
        QVERIFY(outcome);
        QCOMPARE(outcome->netInterestAmount, QStringLiteral("41.09"));
        QCOMPARE(outcome->penaltyDays, QStringLiteral("60"));
        // The rate of 50.00 is the half of the interest that is withheld for leaving early.
        QCOMPARE(outcome->penaltyRate, QStringLiteral("50.00"));
        QCOMPARE(outcome->account->accountId, checking);
        // 125430.50 - 20000 - 2500.50 + 5000 + 41.09
        QCOMPARE(outcome->account->balance, QStringLiteral("107971.09"));
        // 20000 + 2500.50 - 5000 = 17500.50. The interest goes to the current account and leaves
        // the deposit's balance untouched.
        QCOMPARE(inPortfolio(depositId)->balance.toString(), QStringLiteral("17500.5"));
    }

    // A deposit of 20.000,00 for 120 days at 10%, opened now from the current account; its identifier.
    QString openDeposit()
    {
        // Raised here so that callers may move the clock far ahead, 200 days in two of the tests,
        // without losing the session. This helper and checkingBalance stand among the test slots,
        // but Qt Test runs only slots that return void, so neither is taken for a test.
        m_sandbox->bank().sessions().setLifetime(365 * day);
        const auto account =
            callThrough(std::make_shared<CreateDPAccountService>(checking, amount(u"20000"_qs), 120, dpc, dpcr))
                .model<BankAccountWrapper>();
        // An empty identifier reports a failed opening; callers check it before going on, since a
        // QVERIFY in here could not end their test.
        return account ? account->accountId : QString();
    }

    // Reads the ledger directly instead of sending a request, so it shows what the bank holds and
    // not what a reply claims.
    Decimal checkingBalance() { return m_sandbox->bank().ledger().account(maria, checking)->balance; }

    // Interest runs for the days held up to maturity, not after: 20000 * 10 * 120 / 36500 = 657.534..., with no
    // penalty once matured.
    void depositHeldToMaturity()
    {
        const QString depositId = openDeposit();
        QVERIFY(!depositId.isEmpty());
        // 200 days is 80 past maturity. Were those days counted as well, the interest would be
        // 20000 * 10 * 200 / 36500 = 1095.89 instead of 657.53.
        m_sandbox->bank().sessions().advanceClock(200 * day);
        const auto outcome =
            callThrough(std::make_shared<MobilizeDepositService>(depositId, checking, amount(u"20000"_qs)))
                .model<MobilizeDepositResponse>();
        QVERIFY(outcome);
        QCOMPARE(outcome->netInterestAmount, QStringLiteral("657.53"));
        QCOMPARE(outcome->penaltyDays, QStringLiteral("0"));
        QCOMPARE(outcome->penaltyRate, QStringLiteral("0.00"));
        QCOMPARE(checkingBalance().toString(), QStringLiteral("126088.03")); // 125430.50 + 657.53
    }

    // Money put into a matured deposit and taken straight back earns nothing, cycle after cycle; what the
    // deposit held before keeps its own interest.
    void reinforcementAndMobilisationCreateNoMoney()
    {
        const QString depositId = openDeposit();
        QVERIFY(!depositId.isEmpty());
        m_sandbox->bank().sessions().advanceClock(200 * day);
        // Taken after the deposit was opened, so it is the balance without the 20000 now held
        // there.
        const Decimal before = checkingBalance();
        // A second cycle shows that the first left nothing behind that would earn interest later.
        for (int cycle = 0; cycle < 2; ++cycle) {
            // Fetched again in each cycle because the reinforcement has to state the balance the
            // deposit has at that point.
            const auto deposit = inPortfolio(depositId);
            QVERIFY(deposit);
            QVERIFY(callThrough(std::make_shared<ReinforceDepositService>(checking, amount(u"40000"_qs), depositId,
                                                                          deposit->balance, dpc, dpcr, mzn, 120))
                        .model<ReinforceDepositResultWrapper>());
            const auto outcome =
                callThrough(std::make_shared<MobilizeDepositService>(depositId, checking, amount(u"40000"_qs)))
                    .model<MobilizeDepositResponse>();
            QVERIFY(outcome);
            // The 40000 withdrawn must be the 40000 just added, which has no days before maturity
            // to its credit. Were the older 20000 drawn on first, its interest of 657.53 would
            // appear here.
            QCOMPARE(outcome->netInterestAmount, QStringLiteral("0.00"));
            QCOMPARE(checkingBalance().toString(), before.toString());
        }
        // After two cycles of 40000 in and 40000 out, the opening amount is still in the deposit.
        QCOMPARE(inPortfolio(depositId)->balance.toString(), QStringLiteral("20000"));
    }

    // Early, half the interest of the days held, each amount from the day it came in: 20000 for 60 days and a
    // reinforcement of 10000 for 30 days at 10%, (20000 * 60 + 10000 * 30) * 10 / 36500 / 2 = 205.479..., rounded
    // down to the cent.
    void earlyMobilisationCountsEachAmountFromItsDay()
    {
        const QString depositId = openDeposit();
        QVERIFY(!depositId.isEmpty());
        m_sandbox->bank().sessions().advanceClock(30 * day);
        // The stated balance is the 20000 the deposit was opened with, as nothing has changed it
        // since.
        QVERIFY(callThrough(std::make_shared<ReinforceDepositService>(checking, amount(u"10000"_qs), depositId,
                                                                      Decimal(20000), dpc, dpcr, mzn, 120))
                    .model<ReinforceDepositResultWrapper>());
        m_sandbox->bank().sessions().advanceClock(30 * day);
        // The whole 30000 is withdrawn, so both amounts enter the sum. Were all of it counted from
        // the opening day, the interest would be 30000 * 60 * 10 / 36500 / 2 = 246.57.
        const auto outcome =
            callThrough(std::make_shared<MobilizeDepositService>(depositId, checking, amount(u"30000"_qs)))
                .model<MobilizeDepositResponse>();
        QVERIFY(outcome);
        QCOMPARE(outcome->netInterestAmount, QStringLiteral("205.47"));
        QCOMPARE(outcome->penaltyDays, QStringLiteral("60"));
    }

    void notifications_data()
    {
        // The rows hold factories instead of finished requests: this function runs once for the
        // whole table, and each request is created only when its row is tested.
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("path");
        QTest::newRow("e-mail") << make<ReinforceEmailNotification>(savings, u"maria@example.co.mz"_qs, u"Reforço"_qs)
                                << "terms/A1002/notification/email";
        QTest::newRow("SMS") << make<ReinforceSMSNotification>(savings, u"+258841234567"_qs)
                             << "terms/A1002/notification/sms";
    }
    void notifications()
    {
        // The local variable hides the function template make used in the data tables, so within
        // this body make() runs the row's factory.
        QFETCH(MakeRequest, make);
        QFETCH(QString, path);
        // Kept in a variable because the request itself is examined after the call, for the
        // deposit it was made for.
        const std::shared_ptr<RestService> request = make();
        const CallOutcome outcome = callThrough(request);
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(std::dynamic_pointer_cast<ReinforceNotificationService>(request)->depositId(), savings);
        const std::optional<QJsonObject> reply = RestService::dictionary(outcome.result());
        QVERIFY(reply);
        QVERIFY(reply->value(u"message").toString().contains(u"enviada"));
        // The bank's record is looked up by path, which proves that the identifier ended up in the
        // address and that the notice was sent as a POST.
        QCOMPARE(m_sandbox->last(path).method, QByteArray("POST"));
    }

    // An identifier goes into the path as one segment, whatever it holds.
    void depositAsOneSegment_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("received");
        // The slashes have to be escaped on the way. Left as they are, they would split the
        // identifier into several segments and the address could lead to A1001.
        QTest::newRow("/") << "A1002/../A1001"
                           << "A1002/../A1001";
        // A segment that is just ".." or "." means navigation in a URL and is removed when the
        // path is normalised. It therefore has to arrive spelled out as "%2E%2E" or "%2E".
        QTest::newRow("..") << ".."
                            << "%2E%2E";
        QTest::newRow(".") << "."
                           << "%2E";
        // Unescaped, "?" would begin the query, "#" the fragment and "%" an escape sequence, so
        // the path would end at "a".
        QTest::newRow("? # %") << "a?b#c%d"
                               << "a?b#c%d";
    }
    void depositAsOneSegment()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, received);
        // Drops what the login left in the journal, so that exactly one entry is expected below.
        m_sandbox->server().clearJournal();
        const CallOutcome outcome =
            callThrough(std::make_shared<ReinforceSMSNotification>(identifier, u"841234567"_qs));
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        QCOMPARE(journal.size(), 1);
        // Four segments in all: one more would mean that the identifier was split, one fewer that
        // it was dropped.
        QCOMPARE(journal.first().segments, (QStringList{u"terms"_qs, received, u"notification"_qs, u"sms"_qs}));
    }

    void refusals_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("code");
        QTest::newRow("opening from another customer's account")
            << make<CreateDPAccountService>(u"A2001"_qs, amount(u"20000"_qs), 120, dpc, dpcr) << "not_found";
        // The sub-product alone is wrong here; source, amount and duration are those of
        // openDeposit, which the bank accepts.
        QTest::newRow("opening an unknown sub-product")
            << make<CreateDPAccountService>(checking, amount(u"20000"_qs), 120, dpc, u"DPX"_qs) << "invalid_request";
        // 100 is too small for the bands, while the same request with 20000 is accepted for 120
        // days.
        QTest::newRow("opening below the bands")
            << make<CreateDPAccountService>(checking, amount(u"100"_qs), 120, dpc, dpcr) << "invalid_request";
        QTest::newRow("mobilising an account that is no deposit")
            << make<MobilizeDepositService>(checking, savings, amount(u"100"_qs)) << "not_found";
        QTest::newRow("reinforcing an unknown deposit")
            << make<ReinforceDepositService>(checking, amount(u"100"_qs), u"A9999"_qs, Decimal(1), dpc, dpcr, mzn, 0)
            << "not_found";
        // The deposit exists, but the request has to name its own sub-product as well; a different
        // one is refused as an invalid request, not as an unknown deposit.
        QTest::newRow("reinforcing with another sub-product")
            << make<ReinforceDepositService>(checking, amount(u"100"_qs), savings, Decimal(1), dpc, u"DPC90"_qs, mzn, 0)
            << "invalid_request";
        // A missing source is refused by the bank. It is not among the values in
        // requiredValues_data, which stop the call before it is sent.
        QTest::newRow("reinforcing without the source")
            << make<ReinforceDepositService>(QString(), amount(u"100"_qs), savings, Decimal(1), dpc, dpcr, mzn, 0)
            << "invalid_request";
        QTest::newRow("a notice about an unknown deposit")
            << make<ReinforceEmailNotification>(u"A9999"_qs, u"m@x"_qs, u"s"_qs) << "not_found";
    }
    void refusals()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, code);
        // The request is built here and used once. A single failure is expected, together with the
        // exact code, so a refusal for another reason does not pass.
        const CallOutcome outcome = callThrough(make());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), code);
        QVERIFY(!inPortfolio(u"A000001"_qs));
    }

    // A receipt reply is a document only when its bytes are a PDF; a JSON error body, even with status 200 and
    // whatever its content type, fails the call and comes back as the failure's body.
    void receiptThatIsNoDocument_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("fault");
        QTest::addColumn<QString>("code");
        // Here the bank itself refuses the operation; the other row replaces its reply with a
        // prepared one.
        QTest::newRow("an unknown operation") << "O1001-x" << false << "not_found";
        QTest::newRow("a JSON error with status 200") << "O1001" << true << "receipt_unavailable";
    }
    void receiptThatIsNoDocument()
    {
        QFETCH(QString, operation);
        QFETCH(bool, fault);
        QFETCH(QString, code);
        if (fault) {
            SandboxFault notADocument;
            notADocument.status = 200;
            // Status and content type both claim a PDF, which leaves the bytes of the body as the
            // only sign that it is none.
            notADocument.contentType = "application/pdf";
            notADocument.body = unavailableReceipt;
            // Has to be set before the call; it applies to GET requests for this path.
            m_sandbox->server().setFault("GET", u"terms/generateReceipt"_qs, notADocument);
        }
        const CallOutcome outcome = callThrough(std::make_shared<ReinforceGenerateReceipt>(operation));
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.failures(), 1);
        // The code is read from the JSON body even though the reply came with status 200, so the
        // caller learns the bank's reason in both rows.
        QCOMPARE(outcome.serverCode(), code);
        // Only the prepared reply gives the client's own error for a body that is no document.
        if (fault)
            QVERIFY(ErrorCodes::notADocument.matches(outcome.error()));
    }

    // Values that must be given: without one the call fails before anything is sent.
    void requiredValues_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("missing");
        // A valid balance for the rows that leave out something else. Each row omits one value
        // only, so the name in the error can be traced to it.
        const Decimal balance = amount(u"350000"_qs);
        // NaN stands for a Decimal that was not given, as a null QString does for text.
        QTest::newRow("reinforcement without balance")
            << make<ReinforceDepositService>(checking, Decimal(1), savings, Decimal::nan(), dpc, dpcr, mzn, 0)
            << "balance";
        QTest::newRow("reinforcement without product")
            << make<ReinforceDepositService>(checking, Decimal(1), savings, balance, QString(), dpcr, mzn, 0)
            << "productCode";
        QTest::newRow("reinforcement without sub-product")
            << make<ReinforceDepositService>(checking, Decimal(1), savings, balance, dpc, QString(), mzn, 0)
            << "subProductCode";
        QTest::newRow("reinforcement without currency")
            << make<ReinforceDepositService>(checking, Decimal(1), savings, balance, dpc, dpcr, QString(), 0)
            << "currency";
        QTest::newRow("e-mail notice without address")
            << make<ReinforceEmailNotification>(savings, QString(), u"Reforço"_qs) << "email";
        QTest::newRow("e-mail notice without subject")
            << make<ReinforceEmailNotification>(savings, u"m@x"_qs, QString()) << "subject";
        QTest::newRow("SMS notice without number")
            << make<ReinforceSMSNotification>(savings, QString()) << "phoneNumber";
    }
    void requiredValues()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, missing);
        m_sandbox->server().clearJournal();
        const CallOutcome outcome = callThrough(make());
        // The caller is still answered exactly once, although nothing is sent.
        QCOMPARE(outcome.calls(), 1);
        QVERIFY(ErrorCodes::missingRequiredValue.matches(outcome.error()));
        // The error's description has to name the missing field, so a check that stops at the
        // wrong value fails here.
        QVERIFY2(outcome.error().localizedDescription().contains(missing),
                 qPrintable(outcome.error().localizedDescription()));
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }

    // Terms that forbid mobilising or reinforcing the deposit.
    void termsThatForbidIt_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("code");
        QTest::newRow("mobilising") << make<MobilizeDepositService>(savings, checking, amount(u"100"_qs))
                                    << "deposit_not_mobilizable";
        // The request names DPD180, the sub-product the deposit is given in the test. With any
        // other it would be refused as "invalid_request" for the mismatch, before showing anything
        // about the terms.
        QTest::newRow("reinforcing") << make<ReinforceDepositService>(checking, amount(u"100"_qs), savings, Decimal(1),
                                                                      u"DPD"_qs, u"DPD180"_qs, mzn, 0)
                                     << "deposit_not_increasable";
    }
    void termsThatForbidIt()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, code);
        // Gives Maria's demo deposit the terms of DPD180 before the request is made; both rows
        // depend on it.
        m_sandbox->bank().deposits().add(savings, {{u"subProductId"_qs, u"DPD180"_qs}});
        const CallOutcome outcome = callThrough(make());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), code);
        // A refused call must move no money: the current account keeps its full 125430.50.
        QCOMPARE(m_sandbox->bank().ledger().account(maria, checking)->balance.toString(), QStringLiteral("125430.5"));
    }

    // A company's money-moving call waits for its signatures: no deposit is opened yet.
    void aCompanyDepositWaitsForSignatures()
    {
        // Replaces the login made in initTest, so the calls below, the portfolio included, are
        // answered for the company's user.
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const CallOutcome outcome = callThrough(
            std::make_shared<CreateDPAccountService>(u"A2001"_qs, amount(u"20000"_qs), 90, dpc, u"DPC90"_qs));
        // Waiting for signatures is not a failure: the call delivers an account model whose
        // response code tells that the operation was only registered. Code that opens deposits has
        // to look at it before treating the deposit as open.
        QCOMPARE(outcome.model<BankAccountWrapper>()->responseCode(), QStringLiteral("signed_operation_created"));
        QVERIFY(listOf<AccountProduct>(callThrough(std::make_shared<PortfolioDepositsService>())).isEmpty());
    }
};

NORVIK_TEST_MAIN(TestDepositRequests)
} // namespace TestDepositRequestsScope
#include "TestDepositRequests.moc"
