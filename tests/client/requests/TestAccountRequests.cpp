/*
 * Exercises the account requests end to end: a request object is sent through callThrough() to the
 * sandbox server, and the resulting CallOutcome is checked for its counts, its decoded model or
 * its error. Most data tables hold ready-made requests as shared pointers to the common
 * RestService base, so that one test body serves several request classes. The tests lean on the
 * fixed accounts of two demo customers, A1001 to A1007 for one login and A2001 to A2003 for the
 * other. Checks on what was sent read the requests the server recorded.
 */
#include "support/CallOutcome.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/core/RestService.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountTypeWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/accounts/GenericDetailLineWrapper.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/GenericLineGroupWrapper.h"
#include "client/models/accounts/GenericLineGroupsWrapper.h"
#include "client/requests/accounts/AccountBalanceService.h"
#include "client/requests/accounts/AccountDetailService.h"
#include "client/requests/accounts/AccountListService.h"
#include "client/requests/accounts/AccountVisibilityEditService.h"
#include "client/requests/accounts/EditAccountService.h"
#include "client/requests/accounts/SendInfoEmailService.h"
#include "client/requests/accounts/SendInfoSmsService.h"
#include "support/DemoCustomers.h"

#include <QTest>

// Needed at global scope for the request column of the data tables. The column holds the base
// type, and Qt Test checks a streamed value against the exact column type, which is why the rows
// convert each make_shared() result explicitly.
Q_DECLARE_METATYPE(std::shared_ptr<RestService>)

namespace TestAccountRequestsScope {

using namespace DemoCustomers;

// Keeps the order of the reply, so the comparisons below check the bank's order as well as the set
// of accounts.
QStringList idsOf(const QList<std::shared_ptr<BankAccountWrapper>> &accounts)
{
    QStringList ids;
    for (const auto &account : accounts)
        ids.append(account->accountId);
    return ids;
}

// The account requests against the stand-in bank over pinned HTTPS, after a real login.
class TestAccountRequests : public SandboxTestCase
{
    Q_OBJECT

protected:
    // The tests expect this customer's session: the identifiers A1001 to A1007 are hers, and A2001
    // has to look foreign. companyGroup() logs in over it as the other customer.
    void initTest() override { QVERIFY(SandboxFixture::logIn(maria, mariaPassword)); }

private Q_SLOTS:
    void accountList_data()
    {
        QTest::addColumn<std::shared_ptr<RestService>>("service");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QStringList>("types");
        const QStringList all{"DO", "DP", "CRR"};
        QTest::newRow("visible") << std::shared_ptr<RestService>(std::make_shared<AccountListService>())
                                 << QStringList{"A1001", "A1002", "A1003", "A1004", "A1005", "A1006"} << all;
        // The null filter leaves the kind of account open; the second argument adds A1007, which
        // the plain list leaves out.
        QTest::newRow("showing all") << std::shared_ptr<RestService>(std::make_shared<AccountListService>(
            QString(), true)) << QStringList{"A1001", "A1002", "A1003", "A1004", "A1005", "A1006", "A1007"}
                                     << all;
        // The filter narrows the types along with the accounts: without A1004 the type CRR goes
        // too. The liabilities row is the complement within the plain list.
        QTest::newRow("assets") << std::shared_ptr<RestService>(
            std::make_shared<AccountListService>(QStringLiteral("assets")))
                                << QStringList{"A1001", "A1002", "A1003", "A1005", "A1006"} << QStringList{"DO", "DP"};
        QTest::newRow("liabilities") << std::shared_ptr<RestService>(
            std::make_shared<AccountListService>(QStringLiteral("liabilities")))
                                     << QStringList{"A1004"} << QStringList{"CRR"};
    }
    void accountList()
    {
        QFETCH(std::shared_ptr<RestService>, service);
        QFETCH(QStringList, accounts);
        QFETCH(QStringList, types);
        const CallOutcome outcome = callThrough(service);
        QCOMPARE(outcome.successes(), 1);
        const auto reply = outcome.model<BankAccountResponseWrapper>();
        QVERIFY(reply);
        QCOMPARE(idsOf(reply->accountWrapper), accounts);
        QStringList typeIds;
        for (const auto &type : reply->accountTypeWrapper)
            typeIds.append(type->identifier);
        QCOMPARE(typeIds, types);
    }

    // Both spellings of the type key and the product fields reach the records.
    void accountRecords()
    {
        const auto reply = callThrough(std::make_shared<AccountListService>()).model<BankAccountResponseWrapper>();
        QVERIFY(reply);
        // byId.value() gives an empty pointer for an unknown key, so the identifiers used here
        // have to be among those the plain list returns.
        QHash<QString, std::shared_ptr<BankAccountWrapper>> byId;
        for (const auto &account : reply->accountWrapper)
            byId.insert(account->accountId, account);
        QCOMPARE(byId.value("A1002")->accountType, QStringLiteral("DP")); // sent as "type"
        QCOMPARE(byId.value("A1004")->accountType, QStringLiteral("CRR"));
        QCOMPARE(byId.value("A1001")->branch->managerName, QStringLiteral("Carla Mondlane"));
        QCOMPARE(byId.value("A1001")->extractPeriod, QStringLiteral("MENSAL"));
        QVERIFY(!byId.value("A1002")->branch);
        QCOMPARE(byId.value("A1004")->balance, QStringLiteral("-1250000.00"));
    }

    // The request takes either a filter text or a set of type flags. TermDeposits alone gives
    // A1002; combined with DemandDeposits it gives five accounts, the same as the assets list.
    void balances_data()
    {
        using Types = AccountBalanceService::Types;
        QTest::addColumn<std::shared_ptr<RestService>>("service");
        QTest::addColumn<QStringList>("accounts");
        QTest::newRow("all") << std::shared_ptr<RestService>(std::make_shared<AccountBalanceService>())
                             << QStringList{"A1001", "A1002", "A1003", "A1004", "A1005", "A1006"};
        QTest::newRow("liabilities") << std::shared_ptr<RestService>(
            std::make_shared<AccountBalanceService>(QStringLiteral("liabilities")))
                                     << QStringList{"A1004"};
        QTest::newRow("term deposits") << std::shared_ptr<RestService>(
            std::make_shared<AccountBalanceService>(Types{Types::TermDeposits}))
                                       << QStringList{"A1002"};
        QTest::newRow("both deposit types") << std::shared_ptr<RestService>(
            std::make_shared<AccountBalanceService>(Types{Types::TermDeposits | Types::DemandDeposits}))
                                            << QStringList{"A1001", "A1002", "A1003", "A1005", "A1006"};
    }
    void balances()
    {
        QFETCH(std::shared_ptr<RestService>, service);
        QFETCH(QStringList, accounts);
        const auto reply = callThrough(service).model<BankAccountResponseWrapper>();
        QVERIFY(reply);
        // List and balances share one reply model. A balance reply has to fill balanceWrapper and
        // leave the other list empty, so a caller must not look for balances in accountWrapper.
        QVERIFY(reply->accountWrapper.isEmpty());
        QCOMPARE(idsOf(reply->balanceWrapper), accounts);
    }

    void renameSeenInTheNextList()
    {
        // The name is checked twice, in the reply to the edit and in a fresh list, which shows
        // that the server stored it. The accent has to survive the round trip as well, and A1002
        // has to stay second in the list.
        const CallOutcome renamed =
            callThrough(std::make_shared<EditAccountService>(QStringLiteral("A1002"), QStringLiteral("Férias 2025")));
        QCOMPARE(renamed.successes(), 1);
        QCOMPARE(renamed.model<BankAccountWrapper>()->accountDescription, QStringLiteral("Férias 2025"));
        const auto reply = callThrough(std::make_shared<AccountListService>()).model<BankAccountResponseWrapper>();
        QCOMPARE(reply->accountWrapper.at(1)->accountId, QStringLiteral("A1002"));
        QCOMPARE(reply->accountWrapper.at(1)->accountDescription, QStringLiteral("Férias 2025"));
    }

    void refusals_data()
    {
        QTest::addColumn<std::shared_ptr<RestService>>("service");
        QTest::addColumn<QString>("code");
        // A foreign account and an unknown one, A9999 below, get the same code, so the caller
        // cannot tell them apart by it.
        QTest::newRow("another customer's account") << std::shared_ptr<RestService>(
            std::make_shared<EditAccountService>(QStringLiteral("A2001"), QStringLiteral("x")))
                                                    << "not_found";
        QTest::newRow("an unknown account's detail")
            << std::shared_ptr<RestService>(std::make_shared<AccountDetailService>(QStringLiteral("A9999")))
            << "not_found";
        QTest::newRow("another customer's detail")
            << std::shared_ptr<RestService>(std::make_shared<AccountDetailService>(QStringLiteral("A2001")))
            << "not_found";
        // A name of one space counts as empty, and the request still goes out: the code compared
        // is the server's.
        QTest::newRow("an empty name") << std::shared_ptr<RestService>(
            std::make_shared<EditAccountService>(QStringLiteral("A1002"), QStringLiteral(" ")))
                                       << "invalid_request";
        QTest::newRow("an unknown filter")
            << std::shared_ptr<RestService>(std::make_shared<AccountListService>(QStringLiteral("everything")))
            << "invalid_request";
        QTest::newRow("an e-mail for another customer's account") << std::shared_ptr<RestService>(
            std::make_shared<SendInfoEmailService>(QStringLiteral("A2001"), QStringLiteral("a@b.mz")))
                                                                  << "not_found";
    }
    void refusals()
    {
        QFETCH(std::shared_ptr<RestService>, service);
        QFETCH(QString, code);
        const CallOutcome outcome = callThrough(service);
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), code);
    }

    void accountDetailDocument()
    {
        const auto detail =
            callThrough(std::make_shared<AccountDetailService>(QStringLiteral("A1001"))).model<GenericDetailWrapper>();
        QVERIFY(detail);
        QCOMPARE(detail->lineGroups.size(), 3);
        QCOMPARE(detail->lineGroups.at(1)->lineGroup->label, QStringLiteral("NIB/IBAN"));
        QList<quint64> types;
        for (const auto &line : detail->lineGroups.first()->lines)
            types.append(line->lineType);
        // Fourteen lines in document order. The parentheses keep the commas of the braces from
        // splitting the macro's arguments. Index 3 of this list is the first line of type 2, the
        // one whose currency is checked next.
        QCOMPARE(types, (QList<quint64>{10, 0, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 12, 0}));
        QCOMPARE(detail->lineGroups.first()->lines.at(3)->lineCurrency, QStringLiteral("MZN"));
    }

    void sendInfo_data()
    {
        QTest::addColumn<std::shared_ptr<RestService>>("service");
        // The path as the server records it, without a leading slash; sendInfo() uses it to find
        // the request again.
        QTest::addColumn<QString>("path");
        QTest::newRow("e-mail") << std::shared_ptr<RestService>(
            std::make_shared<SendInfoEmailService>(QStringLiteral("A1001"), QStringLiteral("maria@example.co.mz")))
                                << "accounts/A1001/sendinfo/email";
        QTest::newRow("SMS") << std::shared_ptr<RestService>(
            std::make_shared<SendInfoSmsService>(QStringLiteral("A1001"), QStringLiteral("+258841112233")))
                             << "accounts/A1001/sendinfo/sms";
    }
    void sendInfo()
    {
        QFETCH(std::shared_ptr<RestService>, service);
        QFETCH(QString, path);
        const CallOutcome outcome = callThrough(service);
        QCOMPARE(outcome.successes(), 1);
        const auto reply = RestService::dictionary(outcome.result());
        QVERIFY(reply);
        QVERIFY(reply->value(QStringLiteral("message")).toString().startsWith(QStringLiteral("Dados da conta")));
        QCOMPARE(m_sandbox->last(path).method, QByteArray("POST"));
    }

    // Without an address or number nothing is sent, and the caller learns why.
    void sendInfoWithoutAField_data()
    {
        QTest::addColumn<std::shared_ptr<RestService>>("service");
        QTest::newRow("no e-mail") << std::shared_ptr<RestService>(
            std::make_shared<SendInfoEmailService>(QStringLiteral("A1001"), QString()));
        QTest::newRow("no phone number") << std::shared_ptr<RestService>(
            std::make_shared<SendInfoSmsService>(QStringLiteral("A1001"), QString()));
    }
    void sendInfoWithoutAField()
    {
        QFETCH(std::shared_ptr<RestService>, service);
        // Empties the record of earlier calls; otherwise they would count against the check at the
        // end that nothing was sent.
        m_sandbox->server().clearJournal();
        const CallOutcome outcome = callThrough(service);
        QCOMPARE(outcome.failures(), 1);
        // The error carries the client's own domain and not a server's code, with a value that
        // callers can test for.
        QCOMPARE(outcome.error().domain(), RestService::errorDomain);
        QCOMPARE(outcome.error().code(), RestService::MissingRequiredValue);
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }

    void visibility()
    {
        // Asks to show A1007, which accountList() expects in the "showing all" row and not in the
        // plain one. Qt Test runs slots in the order of declaration, so that check comes before
        // this change.
        const QJsonArray accounts{
            QJsonObject{{QStringLiteral("id"), QStringLiteral("A1007")}, {QStringLiteral("visible"), true}}};
        const CallOutcome outcome = callThrough(std::make_shared<AccountVisibilityEditService>(accounts));
        QCOMPARE(outcome.successes(), 1);
        QVERIFY(RestService::dictionary(outcome.result()));
    }

    // The company's lists are those of the access group its session acts for.
    void companyGroup()
    {
        // Logs in over the session of initTest(), so the same request without arguments now
        // returns the other customer's accounts.
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const auto reply = callThrough(std::make_shared<AccountListService>()).model<BankAccountResponseWrapper>();
        QCOMPARE(idsOf(reply->accountWrapper), QStringList({"A2001", "A2002", "A2003"}));
    }

    // Identifiers reach the bank as one path segment each, whatever they hold.
    void identifiersAreOneSegment_data()
    {
        QTest::addColumn<QString>("identifier");
        // Characters that would split a path, end it or begin an escape, and names that a URL
        // normaliser would resolve away. The server is expected to see "." as "%2E" and ".." as
        // "%2E%2E", while "../.." comes back unchanged because its slash does not split it.
        for (const char *identifier : {"a/b", "a?b", "a#b", "100%", ".", "..", "../.."})
            QTest::newRow(identifier) << QString::fromLatin1(identifier);
    }
    void identifiersAreOneSegment()
    {
        QFETCH(QString, identifier);
        m_sandbox->server().clearJournal();
        // The outcome is ignored: whether the bank knows the identifier does not matter, since the
        // test looks at the recorded path.
        callThrough(std::make_shared<AccountDetailService>(identifier));
        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        QCOMPARE(journal.size(), 1);
        const QStringList segments = journal.first().segments;
        // The segments are accounts, the identifier and generic. An unescaped "a/b" would give
        // four, and an unescaped "a?b" would end the path before generic.
        QCOMPARE(segments.size(), 3);
        QCOMPARE(segments.first(), QStringLiteral("accounts"));
        QCOMPARE(segments.last(), QStringLiteral("generic"));
        // "." and ".." arrive escaped once more, so that no normalisation can move the path.
        QCOMPARE(segments.at(1),
                 identifier == u"." || identifier == u".." ? QString(identifier).replace(u'.', QStringLiteral("%2E"))
                                                           : identifier);
    }
};

NORVIK_TEST_MAIN(TestAccountRequests)
} // namespace TestAccountRequestsScope
#include "TestAccountRequests.moc"
