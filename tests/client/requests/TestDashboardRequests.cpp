/*
 * Logs in as a demo customer, runs one service through callThrough and inspects the CallOutcome it
 * returns: a typed model or list on success, a server code or a local error on failure. The tests
 * also reach the bank's side through m_sandbox, to choose an access group, change an account
 * before the call or read which requests arrived. Login comes before the service call in each
 * test, since the bank answers for the customer of the current session. Expected values are fixed
 * figures of the demo data, so a change there has to be followed here.
 */
#include "support/CallOutcome.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/core/RestService.h"
#include "client/models/accounts/AssetWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/models/dashboard/AccountAssetWrapper.h"
#include "client/models/dashboard/DashboardWrapper.h"
#include "client/models/dashboard/FinancialPlanWrapper.h"
#include "client/models/dashboard/IntegratedPositionWrapper.h"
#include "client/models/dashboard/MovementPageWrapper.h"
#include "client/models/messages/AlertWrapper.h"
#include "client/requests/accounts/AccountIntegratedPositionService.h"
#include "client/requests/accounts/DashboardService.h"
#include "client/requests/accounts/FinancialPlanService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "sandbox/SandboxBank.h"
#include "support/DemoCustomers.h"

#include <QTest>

namespace TestDashboardRequestsScope {

using namespace DemoCustomers;

// The overview requests against the stand-in bank over pinned HTTPS, after a real login.
class TestDashboardRequests : public SandboxTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus "_data": this one runs first, then
    // dashboardPerAccessGroup runs once for each row added here.
    void dashboardPerAccessGroup_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        // A null group leaves the session in the group it has after login; a named one is selected
        // before the dashboard is requested.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("currencies");
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("alerts");
        QTest::newRow("private customer")
            << maria << mariaPassword << QString() << QStringList{"MZN", "USD", "EUR"} << "A1001" << 1;
        // The two company rows differ in currencies and account but both expect 3 alerts: changing
        // the group changes the accounts shown, not the number of alerts.
        QTest::newRow("company, default group")
            << joao << joaoPassword << QString() << QStringList{"MZN"} << "A2001" << 3;
        QTest::newRow("company, second group")
            << joao << joaoPassword << "G2002" << QStringList{"MZN", "USD"} << "A2101" << 3;
    }
    void dashboardPerAccessGroup()
    {
        // QFETCH looks a column up by the variable's name, and the type has to be the one given to
        // addColumn, so renaming either side means renaming both.
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, group);
        QFETCH(QStringList, currencies);
        QFETCH(QString, account);
        QFETCH(int, alerts);
        QVERIFY(SandboxFixture::logIn(username, password));
        // The group is switched on the bank's own session object, not by a client request. The
        // session is found by the token that login produced, so this cannot move above logIn, and
        // it has to precede the dashboard call that depends on it.
        if (!group.isEmpty()) {
            const SandboxSession *session = m_sandbox->bank().sessions().find(SandboxFixture::sessionToken());
            QVERIFY(session && m_sandbox->bank().selectAccessGroup(*session, group));
        }

        const CallOutcome outcome = callThrough(std::make_shared<DashboardService>());
        // Checked before the model is read, because QCOMPARE leaves the test on failure and the
        // lines below dereference the dashboard.
        QCOMPARE(outcome.successes(), 1);
        const auto dashboard = outcome.model<DashboardWrapper>();
        QStringList shown;
        for (const auto &position : dashboard->integratedPositions)
            shown.append(position->currency);
        // Comparing whole lists checks the number and the order of the positions as well as their
        // currencies.
        QCOMPARE(shown, currencies);
        QVERIFY(dashboard->movementPage);
        QCOMPARE(dashboard->movementPage->accountId, account);
        // Only the upper bound of the page is fixed, so the demo movements may grow without
        // breaking this test.
        QVERIFY(dashboard->movementPage->movements.size() <= 10);
        // The alerts inside "alertView", never the decoy beside them.
        QCOMPARE(dashboard->alerts.size(), alerts);
        for (const auto &alert : dashboard->alerts)
            QVERIFY(alert->identifer != u"decoy");
        // The debts' total comes as one object: a list of one.
        QCOMPARE(dashboard->totalDebtByCurrency.size(), 1);
        QCOMPARE(dashboard->totalAssetsByCurrency.size(), 1);
        QCOMPARE(dashboard->totalAssetsByCurrency.first()->currency, QStringLiteral("MZN"));
    }

    // Foreign accounts count at the bank's buying value in its exchange-rate table.
    void integratedPosition()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const CallOutcome outcome = callThrough(std::make_shared<AccountIntegratedPositionService>());
        QCOMPARE(outcome.successes(), 1);
        const auto position = outcome.model<IntegratedPositionWrapper>();
        QCOMPARE(position->currency, QStringLiteral("MZN"));
        // Five counts the accounts in foreign currencies too; they are listed beside the MZN ones
        // and each carries its own converted amount.
        QCOMPARE(position->accountAssets.size(), 5);
        QCOMPARE(position->accountDebts.size(), 1);
        QCOMPARE(position->accountDebts.first()->labelText(), QStringLiteral("*678904"));
        // The total debt is a negative amount. Amounts are compared as Decimal rather than as
        // text, which keeps binary floating point out of the comparison.
        QCOMPARE(position->totalDebt->amountDecimal(), Decimal::fromString(u"-1250000"));
        std::shared_ptr<AccountAssetWrapper> dollars;
        std::shared_ptr<AccountAssetWrapper> euros;
        // The foreign accounts are found by their original currency, so the test does not depend
        // on the order of the list.
        for (const auto &entry : position->accountAssets) {
            if (entry->original->currency == u"USD")
                dollars = entry;
            if (entry->original->currency == u"EUR")
                euros = entry;
        }
        // Both pointers stay null when no entry matches, so this must hold before they are
        // dereferenced.
        QVERIFY(dollars && euros);
        QCOMPARE(dollars->converted->currency, QStringLiteral("MZN"));
        QCOMPARE(dollars->converted->amountDecimal(), Decimal::fromString(u"146154.94"));
        QVERIFY(euros->errorCode.isEmpty());
        QCOMPARE(euros->converted->currency, QStringLiteral("MZN"));
        QCOMPARE(position->totalAssets->amountDecimal(), Decimal::fromString(u"629785.44"));
    }

    // An account in a currency the table lists no rate for comes unconverted, with the reason.
    void integratedPositionWithoutARate()
    {
        // The change is made in the bank's ledger before the position is requested, because the
        // conversion is part of the bank's reply. The position as a whole must still arrive; only
        // this entry goes without a converted amount.
        m_sandbox->bank().ledger().account(maria, QStringLiteral("A1005"))->currency = QStringLiteral("CHF");
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const auto position =
            callThrough(std::make_shared<AccountIntegratedPositionService>()).model<IntegratedPositionWrapper>();
        QVERIFY(position);
        const auto francs = std::find_if(position->accountAssets.cbegin(), position->accountAssets.cend(),
                                         [](const auto &entry) { return entry->original->currency == u"CHF"; });
        QVERIFY(francs != position->accountAssets.cend());
        QCOMPARE((*francs)->errorCode, QStringLiteral("rate_unavailable"));
        // The converted amount is a null pointer here, so code that shows an entry has to test it
        // before reading a currency or an amount from it.
        QVERIFY(!(*francs)->converted);
    }

    void financialPlan()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const CallOutcome outcome = callThrough(std::make_shared<FinancialPlanService>(QStringLiteral("A1004")));
        QCOMPARE(outcome.successes(), 1);
        // This service delivers a list of base-class pointers instead of a single model, so each
        // entry is cast to its concrete type below.
        const WrapperList entries = outcome.result().value<WrapperList>();
        QCOMPARE(entries.size(), 24);
        int repayments = 0;
        for (const WrapperPtr &entry : entries) {
            const auto plan = std::dynamic_pointer_cast<FinancialPlanWrapper>(entry);
            QVERIFY(plan->expirationInterest.isValid());
            // The comparison adds 1 for a record of type "R" and 0 for another: 12 of the 24
            // entries must be of that type.
            repayments += plan->recordType == u"R";
        }
        QCOMPARE(repayments, 12);
    }

    void financialPlanRefusals_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("code");
        // An account that exists but is no credit and an account of another customer get the same
        // code, so the reply does not reveal that A2103 exists.
        QTest::newRow("not a credit") << maria << mariaPassword << "A1001"
                                      << "not_found";
        QTest::newRow("another customer's") << maria << mariaPassword << "A2103"
                                            << "not_found";
        QTest::newRow("no account") << maria << mariaPassword << ""
                                    << "invalid_request";
    }
    void financialPlanRefusals()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, account);
        QFETCH(QString, code);
        QVERIFY(SandboxFixture::logIn(username, password));
        const CallOutcome outcome = callThrough(std::make_shared<FinancialPlanService>(account));
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), code);
    }

    void financialPlanRequiresAnAccount()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        // Cleared after login, so that what the login itself sent is not counted when the journal
        // is expected to be empty.
        m_sandbox->server().clearJournal();
        const CallOutcome outcome = callThrough(std::make_shared<FinancialPlanService>(QString()));
        // A null account is caught in the client: the error is RestService's own code, not a
        // server code, and no request reaches the bank.
        QCOMPARE(outcome.error().code(), RestService::MissingRequiredValue);
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }
};

// Placed inside the namespace so that the class can be named unqualified. The .moc include after
// it is needed because a Q_OBJECT class defined in a .cpp file has its meta-object code compiled
// into that same file.
NORVIK_TEST_MAIN(TestDashboardRequests)
} // namespace TestDashboardRequestsScope
#include "TestDashboardRequests.moc"
