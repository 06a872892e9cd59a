// The stand-in's signing beyond what the client tests show: a challenged signature runs only after the right
// answer, an operation recorded by a company's debit waits for the group's usual signers and says whose, and the
// list gives each source account's available balance.
#include "SampleBankRoutes.h"
#include "SandboxHttps.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxTransfers.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTest>

#include <optional>

namespace TestOperationRoutesScope {

using namespace Qt::StringLiterals;

using namespace DemoCustomers;

// A reply reduced to what the tests compare. The status stays 0 when the exchange didn't finish,
// which equals no HTTP status, and members missing from the body read as empty.
struct Answer
{
    int status = 0;
    QJsonObject body;

    QString code() const { return body.value(u"code").toString(); }
    QString message() const { return body.value(u"message").toString(); }
    QJsonObject data() const { return body.value(u"data").toObject(); }
};

// Calls a listening sandbox server over HTTPS as João, while also holding the bank behind it.
// Tests can therefore arrange or inspect the ledger directly and use requests only for the
// behaviour under test. The server and client last for the whole run; the bank's state and the
// token are renewed before each test.
class TestOperationRoutes : public QObject
{
    Q_OBJECT

    std::shared_ptr<SandboxBank> m_bank;
    // Its routes are given the same bank as m_bank, so a change made through either is seen by the
    // other.
    std::unique_ptr<SandboxServer> m_server;
    std::unique_ptr<SandboxHttps> m_https;
    QString m_token;

    Answer send(const QByteArray &method, const QString &path, const QJsonObject &body = {})
    {
        // The session token goes in the query of every request. A call without a body sends no
        // content type either.
        const auto reply = m_https->send(method, SandboxHttps::at(*m_server, path + u"?token="_s + m_token),
                                         body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(),
                                         body.isEmpty() ? QByteArray() : QByteArray("application/json"));
        if (!SandboxHttps::finish(reply.get()))
            return {};
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

    bool logIn()
    {
        const auto reply =
            m_https->send("POST", SandboxHttps::at(*m_server, u"authentication"_s),
                          "username=joao.machava&password=Empresa2024", "application/x-www-form-urlencoded");
        if (!SandboxHttps::finish(reply.get()))
            return false;
        // A missing step in the chain reads as undefined and ends as empty text, so a refused
        // login returns false and stops init.
        m_token = QJsonDocument::fromJson(reply->readAll())["data"_L1]["session"_L1]["token"_L1].toString();
        return !m_token.isEmpty();
    }

    // Refers into the live ledger, so writing through it changes what the server answers next. It
    // is looked up afresh on each call instead of being kept across resets, and it relies on the
    // demo data having G2001 among João's groups.
    SandboxAccessGroup &tecnomar() { return *m_bank->ledger().group(joao, u"G2001"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        m_bank = std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
        m_server = std::make_unique<SandboxServer>();
        SandboxRouteGroups::registerAll(*m_server, m_bank);
        m_server->addRoutes(std::make_unique<SampleBankRoutes>(m_bank));
        QVERIFY(m_server->listen());
        m_https = std::make_unique<SandboxHttps>();
    }

    void init()
    {
        // The reset comes before the login, so the token used by the test is issued by the bank as
        // it stands afterwards.
        m_bank->reset();
        QVERIFY(logIn());
    }

    void cleanupTestCase()
    {
        // The client goes before the server it talks to.
        m_https.reset();
        m_server.reset();
    }

    void aChallengedSignatureRunsAfterTheRightAnswer()
    {
        // The payment O2007 is of 18500.00, above this threshold, so signing it calls for a
        // challenge.
        m_bank->setDebitChallengeThreshold(Decimal(10000));
        // A full copy, not a reference, so it keeps the state from before the request.
        const SandboxLedger before = m_bank->ledger();
        const Answer challenged =
            send("POST", u"operations/signed/signatures"_s, {{u"operationIds"_s, QJsonArray{u"O2007"_s}}});
        QCOMPARE(challenged.code(), u"challenge_required"_s);
        const QJsonObject challenge = challenged.body.value(u"challenge").toObject();
        QCOMPARE(challenge.value(u"typeId").toInt(), 2);
        // Asking for the challenge must leave the whole ledger as it was: nothing signed, nothing
        // debited.
        QVERIFY(m_bank->ledger() == before);

        const QString id = challenge.value(u"id").toString();
        // The right answer is read from the bank in process, by the challenge's id.
        const Answer answered =
            send("POST", u"challenge"_s,
                 {{u"challengeId"_s, id}, {u"challengeResponse"_s, m_bank->challenges().expectedAnswer(id)}});
        QCOMPARE(answered.status, 200);
        // The reply to the challenge carries the signature's result, in the same form as a
        // signature that needed no challenge.
        const QJsonArray signedOnes = answered.data()["successfulList"_L1]["signedOperationView"_L1].toArray();
        QCOMPARE(signedOnes.size(), 1);
        QCOMPARE(signedOnes.first()["id"_L1].toString(), u"O2007"_s);
        // Once run, the operation heads the group's completed ones, and its debit is the newest
        // movement of the account it pays from.
        QCOMPARE(tecnomar().operations.first().id, u"O2007"_s);
        const SandboxMovement posted = SandboxLedger::account(tecnomar(), u"A2003"_s)->movements.first();
        QCOMPARE(SandboxLedger::amountText(posted.amount), u"-18500.00"_s);
        QCOMPARE(posted.typeCode, u"PAYMENTS"_s);
    }

    // An operation of the batch deleted elsewhere, before the signature or while its challenge waits: the bank
    // refuses the whole batch and signs none of it.
    void aBatchWithAnOperationGoneIsRefusedWhole_data()
    {
        QTest::addColumn<bool>("whileChallenged");
        QTest::newRow("before the signature") << false;
        QTest::newRow("while its challenge waits") << true;
    }
    void aBatchWithAnOperationGoneIsRefusedWhole()
    {
        QFETCH(bool, whileChallenged);
        m_bank->setDebitChallengeThreshold(Decimal(10000));
        // Empty until the deletion, which happens at a different point in each row.
        std::optional<SandboxLedger> before;
        const auto deleteO2002 = [this, &before] {
            tecnomar().pendingOperations.removeIf(
                [](const SandboxOperation &operation) { return operation.id == u"O2002"; });
            // Taken after the deletion, so the comparison at the end shows only what the signing
            // itself changed.
            before = m_bank->ledger();
        };
        if (!whileChallenged)
            deleteO2002();
        // O2007 is still there and above the threshold. When O2002 is already gone the reply must
        // nevertheless be the 404, so the missing operation counts before any challenge is made.
        Answer answer =
            send("POST", u"operations/signed/signatures"_s, {{u"operationIds"_s, QJsonArray{u"O2007"_s, u"O2002"_s}}});
        if (whileChallenged) {
            QCOMPARE(answer.code(), u"challenge_required"_s);
            deleteO2002();
            const QString id = answer.body.value(u"challenge").toObject().value(u"id").toString();
            // The answer given is the right one, which leaves the deleted operation as the only
            // ground for refusal.
            answer = send("POST", u"challenge"_s,
                          {{u"challengeId"_s, id}, {u"challengeResponse"_s, m_bank->challenges().expectedAnswer(id)}});
        }
        QCOMPARE(answer.status, 404);
        QCOMPARE(answer.code(), u"not_found"_s);
        // Equality of the whole ledger shows that O2007, which could have been signed by itself,
        // was left alone.
        QVERIFY(m_bank->ledger() == *before);
    }

    void aDebitsPendingOperationWaitsForTheUsualSigners()
    {
        const Answer debit =
            send("POST", u"samples/debit"_s, {{u"accountId"_s, u"A2001"_s}, {u"amount"_s, u"100.00"_s}});
        QCOMPARE(debit.code(), u"signed_operation_created"_s);
        // Whose signatures it waits for, the creator's own first among them.
        QCOMPARE(debit.message(),
                 u"A operação foi registada e aguarda as assinaturas de João Machava (a sua), Ana "
                 u"Tembe e Carlos Nhantumbo."_s);
        const QString id = debit.data().value(u"operationId").toString();

        const Answer list = send("GET", u"operations/signed"_s);
        // The newest operation comes first in the list.
        const QJsonObject recorded = list.data().value(u"list").toArray().first().toObject();
        QCOMPARE(recorded.value(u"id").toString(), id);
        QStringList signers;
        // Each signer is flattened to one text, such as "João Machava 50 me", so a single
        // comparison covers order, names, weights and who is asking.
        for (const QJsonValue &member : recorded.value(u"signatureList").toArray())
            signers.append(member["name"_L1].toString() + u' ' + QString::number(member["weight"_L1].toInt())
                           + (member["me"_L1].toBool() ? u" me"_s : QString()));
        QCOMPARE(signers, (QStringList{"João Machava 50 me", "Ana Tembe 30", "Carlos Nhantumbo 20"}));
        QVERIFY(recorded.value(u"dependentOnMe").toBool());

        // Half the signing power: recorded, still pending.
        const Answer signing = send("POST", u"operations/signed/signatures"_s, {{u"operationIds"_s, QJsonArray{id}}});
        QCOMPARE(signing.data()["successfulList"_L1]["signedOperationView"_L1].toArray().size(), 1);
        // João's 50 of the 100 in weights doesn't complete it, so it stays among the pending
        // operations.
        QCOMPARE(tecnomar().pendingOperations.first().id, id);
        // A valid date is what marks a signature as given; João's is the first in the list.
        QVERIFY(tecnomar().pendingOperations.first().signatures.first().date.isValid());
    }

    // What the selection of operations to sign is checked against: the account's available balance, not its book
    // balance.
    void pendingOperationsGiveTheAvailableBalance()
    {
        const SandboxAccount &account = *SandboxLedger::account(tecnomar(), u"A2001"_s);
        // The check below can tell which balance is served only while the two differ.
        QVERIFY(account.availableBalance != account.balance);
        for (const QJsonValue &value : send("GET", u"operations/signed"_s).data().value(u"list").toArray()) {
            const QJsonObject operation = value.toObject();
            // Operations on other accounts are passed over, as the expected figure is that of
            // A2001.
            if (operation.value(u"originAccountId").toString() == account.id)
                QCOMPARE(operation.value(u"originAccountBalance").toString(), u"2398000.00"_s);
        }
    }

    // Run by its last signature, a company's transfer does what a private customer's does at once.
    void aSignedCompanyTransferHasATransfersEffects()
    {
        // Copied as a value before the transfer, since the account in the ledger changes under it.
        const Decimal destinationBefore = SandboxLedger::account(tecnomar(), u"A2002"_s)->balance;
        const Answer created = send("POST", u"transfers"_s,
                                    {{u"type"_s, 1},
                                     {u"originAccount"_s, u"A2001"_s},
                                     {u"genericDestination"_s, u"00045678901241"_s},
                                     {u"amount"_s, u"250.00"_s}});
        QCOMPARE(created.code(), u"signed_operation_created"_s);
        const QString id = created.data().value(u"operationId").toString();
        // Until it is fully signed, the transfer must not be in the group's history. The empty
        // case is tested first because first() needs at least one element.
        QVERIFY(m_bank->transfers().transfers.of(u"G2001"_s).isEmpty()
                || m_bank->transfers().transfers.of(u"G2001"_s).first().operationId != id);

        // The other signers have signed; João's signature completes it.
        SandboxOperation &pending = tecnomar().pendingOperations.first();
        QCOMPARE(pending.id, id);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Only João's entry has no valid date, so his 50 brings the 30 and 20 already given to
        // 100. The write goes through a reference into the pending list, which must not be used
        // after the signing request, as that takes the operation out of pending.
        pending.signatures = {{joao, u"João Machava"_s, 50, QDateTime()},
                              {QString(), u"Ana Tembe"_s, 30, now},
                              {QString(), u"Carlos Nhantumbo"_s, 20, now}};
        const Answer signing = send("POST", u"operations/signed/signatures"_s, {{u"operationIds"_s, QJsonArray{id}}});
        QCOMPARE(signing.data()["successfulList"_L1]["signedOperationView"_L1].toArray().size(), 1);
        QCOMPARE(tecnomar().operations.first().id, id);

        const SandboxTransfer &recorded = m_bank->transfers().transfers.of(u"G2001"_s).first();
        QCOMPARE(recorded.operationId, id);
        const Answer history = send("GET", u"transfers"_s);
        // The history the client fetches must show the same transfer as the bank's own record.
        QCOMPARE(history.data().value(u"transfers").toArray().first()["id"_L1].toString(), recorded.id);
        const SandboxAccount &destination = *SandboxLedger::account(tecnomar(), u"A2002"_s);
        // toString gives the plain number without cents, whereas amountText writes two decimals,
        // hence "250" here and "250.00" below. The credit is positive, as a debit would be
        // negative.
        QCOMPARE((destination.balance - destinationBefore).toString(), u"250"_s);
        QCOMPARE(SandboxLedger::amountText(destination.movements.first().amount), u"250.00"_s);
    }
};

NORVIK_TEST_MAIN(TestOperationRoutes)
} // namespace TestOperationRoutesScope
#include "TestOperationRoutes.moc"
