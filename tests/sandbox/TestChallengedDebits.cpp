// A debit that waits (for a challenge's answer or a company's last signature) runs only if the checks made
// before it still hold: a reference paid once is paid once however many payments of it wait, and a card
// cancelled meanwhile takes no top-up. A customer without a phone is sent no SMS challenge.
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxBank.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

#include <algorithm>

namespace TestChallengedDebitsScope {

using namespace DemoCustomers;

using namespace Qt::StringLiterals;

// Expected from two paths, a challenge's answer and a company's signature, which must word the
// refusal alike.
const QString alreadyPaid = u"O pagamento desta referência já foi efectuado."_s;

// Requests go in over HTTPS, while limits, balances and payments are set and read straight in the
// bank. The tests share one pattern: leave a debit waiting, change something it depends on,
// complete it, then check the reply and the money. The challenge threshold decides whether a debit
// waits for an answer, so each test sets it around its own amounts.
class TestChallengedDebits : public QObject
{
    Q_OBJECT

    SandboxHttpsBank m_stand;

    // How many of the customer's recorded payments pay the reference.
    int paymentsOf(const QString &username, const QString &groupId, const QString &reference)
    {
        // The customer and the group must exist in the ledger, as the result is dereferenced at
        // once.
        const QList<SandboxPayment> &payments = m_stand.bank().ledger().group(username, groupId)->payments;
        return int(std::count_if(payments.cbegin(), payments.cend(),
                                 [&](const SandboxPayment &payment) { return payment.reference == reference; }));
    }

private Q_SLOTS:
    // The server starts once for the whole class; init() puts the bank back before each test.
    void initTestCase() { QVERIFY(m_stand.listen()); }

    // A customer without a phone is sent no SMS code: the operation that needs one is refused, saying why, and
    // nothing waits or moves; a number she sends as her main phone does not change that; once the bank holds a
    // phone of hers, the code goes to it.
    void noSmsGoesToACustomerWithoutAPhone()
    {
        // Replaces the start as Maria that init() has made.
        m_stand.reset(ana);
        // Below the 200.00 of the transfer, so the transfer needs a challenge.
        m_stand.bank().setDebitChallengeThreshold(Decimal(100));
        const QJsonObject transfer{{u"type"_s, 1},
                                   {u"originAccount"_s, u"A4001"_s},
                                   {u"genericDestination"_s, u"00012345678901"_s},
                                   {u"amount"_s, u"200.00"_s}};
        // A copy of the whole ledger, so that the comparison below notices a change in any account
        // and not just in A4001.
        const SandboxLedger before = m_stand.bank().ledger();
        // Type 2 is the SMS code, so the login needs a phone just as the transfer does.
        m_stand.bank().setLoginChallenge(ana, 2);
        // Both calls are made, the transfer first, before the loop checks either reply.
        for (const SandboxHttps::Answer &refused :
             {m_stand.call("POST", u"transfers"_s, transfer), m_stand.logIn(ana, anaPassword)}) {
            QCOMPARE(refused.status, 400);
            QCOMPARE(refused.code(), u"no_phone_number"_s);
            QCOMPARE(refused.message(), u"Não tem um telemóvel registado para receber o código. Contacte o banco."_s);
        }
        QVERIFY(m_stand.bank().ledger() == before);
        QCOMPARE(m_stand.bank().challenges().waiting(ana), 0);
        // The one session is the one the test works in: the refused login opened no second.
        QCOMPARE(m_stand.bank().sessions().openSessions(ana), 1);

        // The bank refuses the number she sends, and the next transfer shows that nothing of it
        // was kept.
        QCOMPARE(m_stand.call("PUT", u"customers"_s, {{u"msisdn"_s, u"+258841112233"_s}}).status, 400);
        QCOMPARE(m_stand.call("POST", u"transfers"_s, transfer).code(), u"no_phone_number"_s);
        // Puts the phone in the bank's own record. QJsonObject::value() gives a copy, so the inner
        // object is taken out, changed and inserted again; changing the copy alone would have no
        // effect.
        SandboxCustomer &customer = *m_stand.bank().customer(ana);
        QJsonObject record = customer.record.value(u"customer"_s).toObject();
        record.insert(u"msisdn"_s, u"+258841112233"_s);
        customer.record.insert(u"customer"_s, record);
        const SandboxHttps::Answer challenged = m_stand.call("POST", u"transfers"_s, transfer);
        QCOMPARE(challenged.body[u"challenge"][u"typeId"].toInt(), 2);
        QCOMPARE(m_stand.answerChallenge(challenged).status, 200);
        // The refused transfers took nothing, so this is the balance after the single one that was
        // answered.
        QCOMPARE(SandboxLedger::amountText(m_stand.bank().ledger().account(ana, u"A4001"_s)->balance), u"8220.75"_s);
    }

    // Qt Test runs this before every test and every data row, so a reference paid in one row is
    // unpaid again in the next.
    void init() { m_stand.reset(maria); }

    void aReferenceIsPaidOnceWhenBothPaymentsAreChallenged_data()
    {
        // A new row needs an amount above the threshold of 1000 set in the test, and one ending in
        // ".00", which the balance check cuts off. The column "reference" is what the recorded
        // payment must hold.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("reference");
        QTest::newRow("DLI") << u"payments/minfin/dli/10020030040/pay"_s
                             << QJsonObject{{u"operatorId"_s, u"OP-MINFIN-DLI"_s},
                                            {u"originAccount"_s, u"A1001"_s},
                                            {u"amount"_s, u"15750.00"_s}}
                             << u"10020030040"_s;
        QTest::newRow("EDM invoice") << u"payments/interbancos/references/987654321/entity/10001/pay"_s
                                     << QJsonObject{{u"operatorId"_s, u"OP-EDM-FACTURA"_s},
                                                    {u"originAccount"_s, u"A1001"_s},
                                                    {u"amount"_s, u"55000.00"_s}}
                                     << u"987654321"_s;
        QTest::newRow("FIPAG invoice") << u"payments/emis/reference/300123457/entity/20001/pay"_s
                                       << QJsonObject{{u"operatorId"_s, u"OP-FIPAG-FACTURA"_s},
                                                      {u"originAccount"_s, u"A1001"_s},
                                                      {u"amount"_s, u"1250.00"_s}}
                                       << u"300123457"_s;
        // This payment and the next carry the reference in the body, not in the path, and call the
        // account "accountId".
        QTest::newRow("JUE") << u"payments/sysapp/jue/pay"_s
                             << QJsonObject{{u"operatorId"_s, u"OP-JUE"_s},
                                            {u"referenciaJUE"_s, u"202400000001"_s},
                                            {u"accountId"_s, u"A1001"_s},
                                            {u"amount"_s, u"2500.00"_s}}
                             << u"202400000001"_s;
        QTest::newRow("INSS") << u"payments/sysapp/inss/pay"_s
                              << QJsonObject{{u"operatorId"_s, u"OP-INSS"_s},
                                             {u"referencia"_s, u"210000000001"_s},
                                             {u"accountId"_s, u"A1001"_s},
                                             {u"amount"_s, u"3000.00"_s}}
                              << u"210000000001"_s;
    }
    // Both payments pass every check before their challenges; the one answered second finds the reference paid.
    void aReferenceIsPaidOnceWhenBothPaymentsAreChallenged()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, reference);
        // The smallest amount in the rows is 1250.00, so all of them are challenged.
        m_stand.bank().setDebitChallengeThreshold(Decimal(1000));
        const Decimal before = m_stand.bank().ledger().account(maria, u"A1001"_s)->balance;

        // Both payments must be waiting before either is answered. Otherwise the second could meet
        // a reference already paid when it is made, and the check after the challenge would go
        // untested.
        const SandboxHttps::Answer first = m_stand.call("POST", path, body);
        const SandboxHttps::Answer second = m_stand.call("POST", path, body);
        QCOMPARE(first.code(), u"challenge_required"_s);
        QCOMPARE(second.code(), u"challenge_required"_s);

        const SandboxHttps::Answer paid = m_stand.answerChallenge(first);
        QCOMPARE(paid.status, 200);
        QVERIFY(paid.data().contains(u"payment"_s));
        // Refused with 400 for the reference and not for a wrong code, so the check is made again
        // after the answer.
        const SandboxHttps::Answer refused = m_stand.answerChallenge(second);
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.code(), u"reference_already_paid"_s);
        QCOMPARE(refused.message(), alreadyPaid);

        const Decimal after = m_stand.bank().ledger().account(maria, u"A1001"_s)->balance;
        // The balance difference prints without trailing zeros, so the last three characters of
        // the amount are dropped: "15750.00" becomes "15750". A second debit would give 31500.
        QCOMPARE((before - after).toString(), body.value(u"amount"_s).toString().chopped(3));
        QCOMPARE(paymentsOf(maria, u"G1001"_s, reference), 1);
    }

    // A company's two payments of one DLI both wait for signatures; the signature that completes both runs one.
    void aCompanysReferenceIsPaidOnceWhenBothPaymentsAreSigned()
    {
        m_stand.reset(joao);
        const QJsonObject body{
            {u"operatorId"_s, u"OP-MINFIN-DLI"_s}, {u"originAccount"_s, u"A2001"_s}, {u"amount"_s, u"87400.00"_s}};
        // Far above 87400.00, so no challenge comes between and the payments wait for signatures
        // alone.
        m_stand.bank().setDebitChallengeThreshold(Decimal(1000000));
        QStringList ids;
        // The second payment is accepted while the first waits, since a pending operation has not
        // paid the reference.
        for (int payment = 0; payment < 2; ++payment) {
            const SandboxHttps::Answer created = m_stand.call("POST", u"payments/minfin/dli/10020030041/pay"_s, body);
            QCOMPARE(created.code(), u"signed_operation_created"_s);
            ids.append(created.data().value(u"operationId"_s).toString());
        }
        // The other signers have signed; João's signature completes both.
        SandboxAccessGroup &tecnomar = *m_stand.bank().ledger().group(joao, u"G2001"_s);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // João's entry has a null time, which leaves his signature open, while the other two carry
        // a time. The loop writes through a reference into the bank's ledger and covers all
        // pending operations of the group; only the two in ids are signed below.
        for (SandboxOperation &pending : tecnomar.pendingOperations)
            pending.signatures = {{joao, u"João Machava"_s, 50, QDateTime()},
                                  {QString(), u"Ana Tembe"_s, 30, now},
                                  {QString(), u"Carlos Nhantumbo"_s, 20, now}};
        // Taken just before the signing, so the difference below is what the signing alone took.
        const Decimal before = SandboxLedger::account(tecnomar, u"A2001"_s)->balance;

        // Both ids go in one request, so the second operation must be checked after the first has
        // run, not once for the whole list.
        const SandboxHttps::Answer signing = m_stand.call("POST", u"operations/signed/signatures"_s,
                                                          {{u"operationIds"_s, QJsonArray::fromStringList(ids)}});
        // The request succeeds as a whole even though one operation fails; the outcome of each is
        // in the two lists.
        QCOMPARE(signing.status, 200);
        QCOMPARE(signing.data()["successfulList"_L1]["signedOperationView"_L1].toArray().size(), 1);
        const QJsonArray failed = signing.data()["failedList"_L1]["signedOperationView"_L1].toArray();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first()["errorMessage"_L1].toString(), alreadyPaid);
        // One debit of 87400; had both run it would be 174800.
        QCOMPARE((before - SandboxLedger::account(tecnomar, u"A2001"_s)->balance).toString(), u"87400"_s);
        QCOMPARE(paymentsOf(joao, u"G2001"_s, u"10020030041"_s), 1);
    }

    // A top-up challenged, the card cancelled, then the right answer: refused, and no money leaves the account.
    void aCardCancelledWhileItsTopUpWaitsTakesNothing()
    {
        // Below the top-up of 100.00, so the top-up waits for an answer.
        m_stand.bank().setDebitChallengeThreshold(Decimal(10));
        const Decimal before = m_stand.bank().ledger().account(maria, u"A1001"_s)->balance;
        // The card is still active here, so the checks made before the challenge pass.
        const SandboxHttps::Answer challenged = m_stand.call(
            "POST", u"cards/C1003/topup"_s, {{u"originAccount"_s, u"A1001"_s}, {u"amount"_s, u"100.00"_s}});
        QCOMPARE(challenged.code(), u"challenge_required"_s);
        // The cancellation itself asks for no challenge and takes effect at once, while the top-up
        // waits.
        QCOMPARE(m_stand.call("PUT", u"cards/C1003/cancel"_s).status, 200);

        const SandboxHttps::Answer refused = m_stand.answerChallenge(challenged);
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.code(), u"card_cancelled"_s);
        // Both sides of the top-up are checked: the account keeps its money, and the card stays at
        // 350.00, where a top-up that ran would have made it 450.00.
        QCOMPARE(m_stand.bank().ledger().account(maria, u"A1001"_s)->balance, before);
        QCOMPARE(m_stand.bank().cards().card(u"G1001"_s, u"C1003"_s)->record.value(u"balance"_s).toString(),
                 u"350.00"_s);
    }
};

NORVIK_TEST_MAIN(TestChallengedDebits)
} // namespace TestChallengedDebitsScope
#include "TestChallengedDebits.moc"
