/*
 * Drives the sandbox bank over HTTPS and then looks straight into its ledger, so both the reply
 * and its effect on the money are checked. One bank, server and client serve all the tests; the
 * bank is reset before each test, which also ends its sessions, so a test that debits must log in
 * first. Logging in stores a token that later posts send along. Freshly loaded demo data is the
 * yardstick for what changed, or did not.
 */
#include "SampleBankRoutes.h"
#include "SandboxHttps.h"
#include "sandbox/ChallengeRoutes.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>

namespace TestSandboxBankScope {

// Used both to build the bank and to load a second, untouched ledger to compare it with.
const QString dataDirectory = QStringLiteral(NORVIK_SANDBOX_DATA_DIR);
using namespace DemoCustomers;

// What came back from a post. A request that did not finish leaves the status at 0, which equals
// no HTTP status, so the comparison in the test fails.
struct Answer
{
    int status = 0;
    QJsonObject body;

    QString code() const { return body.value(u"code").toString(); }
};

class TestSandboxBank : public QObject
{
    Q_OBJECT

    std::shared_ptr<SandboxBank> m_bank;
    std::unique_ptr<SandboxServer> m_server;
    std::unique_ptr<SandboxHttps> m_https;
    // Set by logIn and not cleared by init, so after a reset it holds a token the bank no longer
    // knows.
    QString m_token;

    // Sends the body as JSON and the token in the query, where the routes look for it. Without a
    // logIn before it, the token is empty or out of date.
    Answer post(const QString &path, const QJsonObject &body)
    {
        const auto reply =
            m_https->send("POST", SandboxHttps::at(*m_server, path + QStringLiteral("?token=") + m_token),
                          QJsonDocument(body).toJson(), "application/json");
        if (!SandboxHttps::finish(reply.get()))
            return {};
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

    // Stores the token for the posts that follow and tells whether there was one. A refused login
    // that finishes still overwrites the old token with an empty one. The form body is built
    // without percent-encoding, so names and passwords here must be plain letters and digits.
    bool logIn(const QString &username, const QString &password)
    {
        const auto reply = m_https->send("POST", SandboxHttps::at(*m_server, QStringLiteral("authentication")),
                                         QStringLiteral("username=%1&password=%2").arg(username, password).toUtf8(),
                                         "application/x-www-form-urlencoded");
        if (!SandboxHttps::finish(reply.get()))
            return false;
        m_token = QJsonDocument::fromJson(
                      reply->readAll())[QLatin1String("data")][QLatin1String("session")][QLatin1String("token")]
                      .toString();
        return !m_token.isEmpty();
    }

    // The amount stays text all the way to the route, which lets a test send values that are no
    // valid amount, such as "" or "-5".
    Answer debit(const QString &accountId, const QString &amount)
    {
        return post(QStringLiteral("samples/debit"),
                    {{QStringLiteral("accountId"), accountId}, {QStringLiteral("amount"), amount}});
    }

    // Returns a copy, so an account read before a debit keeps its old values and can be compared
    // afterwards. An account the customer does not have gives a default one, not a null pointer.
    SandboxAccount account(const QString &username, const QString &id)
    {
        const SandboxAccount *found = m_bank->ledger().account(username, id);
        return found ? *found : SandboxAccount();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_bank = std::make_shared<SandboxBank>(dataDirectory);
        m_server = std::make_unique<SandboxServer>();
        // The routes share the bank the tests hold, which is why a test can see in m_bank what a
        // request did.
        SandboxRouteGroups::registerAll(*m_server, m_bank);
        m_server->addRoutes(std::make_unique<SampleBankRoutes>(m_bank));
        QVERIFY(m_server->listen());
        m_https = std::make_unique<SandboxHttps>();
    }

    // Resets the same bank object and does not make a new one, since the routes registered in
    // initTestCase keep working on it.
    void init() { m_bank->reset(); }

    void cleanupTestCase()
    {
        // The client goes first, while the server it is connected to still exists.
        m_https.reset();
        m_server.reset();
    }

    // Every reply states the bank's clock, the one its records are dated by, wherever tests move it.
    void everyReplyStatesTheBanksClock()
    {
        const QDateTime moment(QDate(2026, 3, 14), QTime(23, 59, 58), Qt::UTC);
        // A stopped clock keeps the expected second fixed however long the calls take. It can
        // still be moved by hand: 23:59:58 less 180 seconds is 23:56:58.
        m_bank->sessions().stopClock(moment);
        m_bank->sessions().advanceClock(-180);
        // The second password is refused, so the header is checked on an error reply as well as on
        // a success.
        for (const QString &password : {mariaPassword, QStringLiteral("wrong")}) {
            const auto reply = m_https->send("POST", SandboxHttps::at(*m_server, QStringLiteral("authentication")),
                                             QStringLiteral("username=%1&password=%2").arg(maria, password).toUtf8(),
                                             "application/x-www-form-urlencoded");
            QVERIFY(SandboxHttps::finish(reply.get()));
            QCOMPARE(reply->rawHeader("Date"), QByteArray("Sat, 14 Mar 2026 23:56:58 GMT"));
        }
    }

    void theDemoDataIsTheSameEachTimeAndItsBalancesAddUp()
    {
        // Loads the data twice, so anything that varied between loads would fail here. The other
        // tests rely on this when they compare the bank with a fresh ledger.
        QVERIFY(SandboxDemoData::ledger(dataDirectory) == SandboxDemoData::ledger(dataDirectory));
        const SandboxAccount pescas = account(joao, QStringLiteral("A2101"));
        QCOMPARE(pescas.movements.size(), SampleBankRoutes::itemCount);
        for (const SandboxAccount &account : {pescas, this->account(maria, QStringLiteral("A1001"))}) {
            // Movements run from newest to oldest, so the first one carries the current balance.
            QCOMPARE(account.movements.first().balance, account.balance);
            for (qsizetype i = 1; i < account.movements.size(); ++i) {
                // Walks back in time: the older balance is the newer one with the newer amount
                // taken off. If the newest movement is -10 and left 90, the one before it must
                // have left 100.
                QCOMPARE(account.movements[i].balance,
                         account.movements[i - 1].balance - account.movements[i - 1].amount);
                QVERIFY(account.movements[i].date <= account.movements[i - 1].date);
            }
        }
        QCOMPARE(SandboxLedger::amountText(account(maria, QStringLiteral("A1001")).balance), u"125430.50"_qs);
    }

    void resetGivesBackTheDemoDataAfterMutations()
    {
        QVERIFY(logIn(maria, mariaPassword));
        QCOMPARE(debit(QStringLiteral("A1001"), QStringLiteral("10.00")).status, 200);
        // Written straight into the ledger, without a request, so that reset is also tried on a
        // change that no route made.
        m_bank->ledger().account(maria, QStringLiteral("A1002"))->description = QStringLiteral("Férias");
        QVERIFY(logIn(joao, joaoPassword));
        QCOMPARE(debit(QStringLiteral("A2001"), QStringLiteral("10.00")).code(), u"signed_operation_created"_qs);
        QCOMPARE(
            post(QStringLiteral("samples/accessGroup"), {{QStringLiteral("groupId"), QStringLiteral("G2002")}}).status,
            200);
        // Makes sure the steps above did change the ledger; without this, the comparison after the
        // reset would pass even if reset did nothing.
        QVERIFY(!(m_bank->ledger() == SandboxDemoData::ledger(dataDirectory)));

        m_bank->reset();
        QVERIFY(m_bank->ledger() == SandboxDemoData::ledger(dataDirectory));
        // The reset must end sessions too, so the token from the last login is no longer found.
        QVERIFY(!m_bank->sessions().find(m_token));
    }

    void aPrivateDebitMovesTheMoney()
    {
        QVERIFY(logIn(maria, mariaPassword));
        const Answer answer = debit(QStringLiteral("A1001"), QStringLiteral("1000.25"));
        QCOMPARE(answer.status, 200);
        const QJsonObject payment = answer.body[QLatin1String("data")][QLatin1String("payment")].toObject();

        const SandboxAccount account = this->account(maria, QStringLiteral("A1001"));
        // The balance falls from 125430.50 and the available balance from 120430.50, both by
        // 1000.25, so the gap of 5000.00 between them stays.
        QCOMPARE(SandboxLedger::amountText(account.balance), u"124430.25"_qs);
        QCOMPARE(SandboxLedger::amountText(account.availableBalance), u"119430.25"_qs);
        // The debit is added at the head of the list with a negative amount, and its balance is
        // the one after the debit. This keeps the chain that the demo data test walks through.
        const SandboxMovement head = account.movements.first();
        QCOMPARE(SandboxLedger::amountText(head.amount), u"-1000.25"_qs);
        QCOMPARE(head.balance, account.balance);
        QCOMPARE(head.description, u"Transferência de teste"_qs);
        // The new operation also comes first in its group. Its id ties the ledger to the reply,
        // where the amount is stated without a sign.
        const SandboxOperation operation = m_bank->ledger().groups().first().operations.first();
        QCOMPARE(operation.id, payment.value(u"operationId").toString());
        QCOMPARE(payment.value(u"amount").toString(), u"1000.25"_qs);
        QCOMPARE(operation.accountId, u"A1001"_qs);

        // Its receipt is a PDF that names it and its amount.
        const auto receipt = m_https->send(
            "GET",
            SandboxHttps::at(*m_server,
                             QStringLiteral("samples/operations/%1/receipt?token=%2").arg(operation.id, m_token)));
        QVERIFY(SandboxHttps::finish(receipt.get()));
        QCOMPARE(receipt->header(QNetworkRequest::ContentTypeHeader).toString(), u"application/pdf"_qs);
        // The document reads from this buffer, so the buffer is declared first and outlives it.
        // The data must be set before the buffer is opened.
        QBuffer bytes;
        bytes.setData(receipt->readAll());
        QVERIFY(bytes.open(QIODevice::ReadOnly));
        QPdfDocument document;
        document.load(&bytes);
        // Waits with the event loop running, as loading from a device need not be finished when
        // load returns.
        QTRY_COMPARE(document.status(), QPdfDocument::Status::Ready);
        const QString text = document.getAllText(0).text();
        // The receipt writes the amount for readers, with a point for thousands and a comma for
        // decimals: 1000.25 becomes 1.000,25.
        QVERIFY2(text.contains(operation.id) && text.contains(u"1.000,25 MZN"), qPrintable(text));
    }

    void aCompanyDebitWaitsForSignatures()
    {
        QVERIFY(logIn(joao, joaoPassword));
        const SandboxAccount before = account(joao, QStringLiteral("A2001"));
        const Answer answer = debit(QStringLiteral("A2001"), QStringLiteral("2500.00"));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.code(), u"signed_operation_created"_qs);

        // Compares with the copy taken before the debit: no money moves while signatures are
        // missing.
        QCOMPARE(account(joao, QStringLiteral("A2001")), before);
        const SandboxAccessGroup &group = *m_bank->ledger().group(joao, QStringLiteral("G2001"));
        // Kept in a variable because shippedGroup refers into it; a temporary would be gone before
        // the comparisons.
        SandboxLedger shipped = SandboxDemoData::ledger(dataDirectory);
        const SandboxAccessGroup &shippedGroup = *shipped.group(joao, QStringLiteral("G2001"));
        QCOMPARE(group.pendingOperations.size(), shippedGroup.pendingOperations.size() + 1);
        // The newest pending operation comes first. Its id is directly under data here, while a
        // debit that ran at once states it under data.payment.
        QCOMPARE(group.pendingOperations.first().id,
                 answer.body[QLatin1String("data")][QLatin1String("operationId")].toString());
        QCOMPARE(SandboxLedger::amountText(group.pendingOperations.first().amount), u"2500.00"_qs);
        // The debit waits among the pending operations and must not show up among the finished
        // ones yet.
        QCOMPARE(group.operations, shippedGroup.operations);
    }

    void aLargeDebitRunsOnlyAfterTheRightAnswer()
    {
        QVERIFY(logIn(maria, mariaPassword));
        const SandboxLedger before = m_bank->ledger();
        const Answer challenged = debit(QStringLiteral("A1001"), QStringLiteral("60000.00"));
        QCOMPARE(challenged.code(), u"challenge_required"_qs);
        const QJsonObject challenge = challenged.body.value(u"challenge").toObject();
        QCOMPARE(challenge.value(u"typeId").toInt(), 2);
        // The challenge holds the debit back as a whole: nothing in the ledger may differ until it
        // is answered.
        QVERIFY(m_bank->ledger() == before);

        const QString id = challenge.value(u"id").toString();
        // A single wrong answer leaves the challenge open, so the same id can be answered again
        // below.
        const Answer wrong = post(
            QStringLiteral("challenge"),
            {{QStringLiteral("challengeId"), id}, {QStringLiteral("challengeResponse"), QStringLiteral("000000")}});
        QCOMPARE(wrong.code(), u"wrong_challenge"_qs);
        QVERIFY(m_bank->ledger() == before);

        const Answer right = post(
            QStringLiteral("challenge"),
            {{QStringLiteral("challengeId"), id}, {QStringLiteral("challengeResponse"), QStringLiteral("482915")}});
        QCOMPARE(right.status, 200);
        // The reply to the right answer is that of the debit itself, with its payment, so the
        // client need not send the debit again. 125430.50 less 60000.00 leaves 65430.50.
        QVERIFY(right.body[QLatin1String("data")][QLatin1String("payment")].isObject());
        QCOMPARE(SandboxLedger::amountText(account(maria, QStringLiteral("A1001")).balance), u"65430.50"_qs);
    }

    void theChallengeThresholdIsASettingThatResetRestores()
    {
        QVERIFY(logIn(maria, mariaPassword));
        // With the limit at 5, a debit of 10.00 needs a challenge; after the reset the same debit
        // runs at once.
        m_bank->setDebitChallengeThreshold(Decimal(5));
        QCOMPARE(debit(QStringLiteral("A1001"), QStringLiteral("10.00")).code(), u"challenge_required"_qs);
        m_bank->reset();
        // The reset ended the session, so the second debit needs a new login.
        QVERIFY(logIn(maria, mariaPassword));
        QCOMPARE(debit(QStringLiteral("A1001"), QStringLiteral("10.00")).code(), u"ok"_qs);
    }

    void aRefusedDebitChangesNothing_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");

        // One cent more than the available 120430.50 but well below the balance of 125430.50,
        // which shows that the available balance is the limit.
        QTest::newRow("more than the available balance") << maria << "Norvik2024"
                                                         << "A1001"
                                                         << "120430.51" << 400 << "insufficient_balance";
        QTest::newRow("another customer's account") << maria << "Norvik2024"
                                                    << "A2001"
                                                    << "10.00" << 404 << "not_found";
        QTest::newRow("unknown account") << maria << "Norvik2024"
                                         << "A9999"
                                         << "10.00" << 404 << "not_found";
        // The account is João's own but belongs to G2002, while his session starts in G2001.
        QTest::newRow("another group of the same customer") << joao << "Empresa2024"
                                                            << "A2101"
                                                            << "10.00" << 404 << "not_found";
        QTest::newRow("no amount") << maria << "Norvik2024"
                                   << "A1001"
                                   << "" << 400 << "invalid_request";
        QTest::newRow("negative amount") << maria << "Norvik2024"
                                         << "A1001"
                                         << "-5" << 400 << "invalid_request";
    }

    void aRefusedDebitChangesNothing()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, accountId);
        QFETCH(QString, amount);
        QFETCH(int, status);
        QFETCH(QString, code);

        QVERIFY(logIn(username, password));
        const Answer answer = debit(accountId, amount);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.code(), code);
        QVERIFY(!answer.body.value(u"message").toString().isEmpty());
        // Compares the whole ledger, not just the account, with fresh demo data. This works
        // because init reset the bank before this row.
        QVERIFY(m_bank->ledger() == SandboxDemoData::ledger(dataDirectory));
    }

    void theSessionActsForTheSelectedGroup()
    {
        QVERIFY(logIn(joao, joaoPassword));
        QCOMPARE(m_bank->sessions().find(m_token)->accessGroupId, u"G2001"_qs);
        // A group he may not act for is refused, and the session must keep the group it had.
        const Answer other =
            post(QStringLiteral("samples/accessGroup"), {{QStringLiteral("groupId"), QStringLiteral("G1001")}});
        QCOMPARE(other.status, 404);
        QCOMPARE(m_bank->sessions().find(m_token)->accessGroupId, u"G2001"_qs);

        QCOMPARE(
            post(QStringLiteral("samples/accessGroup"), {{QStringLiteral("groupId"), QStringLiteral("G2002")}}).status,
            200);
        // Counted after the switch and before the debit, so the check at the end sees just the one
        // operation added.
        const qsizetype shipped = m_bank->ledger().group(joao, QStringLiteral("G2002"))->pendingOperations.size();
        QCOMPARE(debit(QStringLiteral("A2101"), QStringLiteral("10.00")).code(), u"signed_operation_created"_qs);
        // The reverse of the refused row above: now that G2002 is selected, the account of G2001
        // is the one out of reach.
        QCOMPARE(debit(QStringLiteral("A2001"), QStringLiteral("10.00")).status, 404);
        QCOMPARE(m_bank->ledger().group(joao, QStringLiteral("G2002"))->pendingOperations.size(), shipped + 1);
    }
};

NORVIK_TEST_MAIN(TestSandboxBank)
} // namespace TestSandboxBankScope
#include "TestSandboxBank.moc"
