/*
 * Builds a bank from the demo data directory and reads the payments in its ledger directly, with
 * no server and no session. One test walks the list of a customer's group and checks each payment
 * against the catalogue, the ledger's accounts and the result made from it. The other removes a
 * payment and expects a reset to bring the ledger back. Each run makes its own bank, so a change
 * in one cannot reach another.
 */
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxPaymentCatalogue.h"
#include "sandbox/SandboxPaymentHistory.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTest>

namespace TestPaymentHistoryScope {

// The demo payments history of the stand-in bank: what the history routes page through.
class TestPaymentHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCustomerHasAboutFortyFivePayments_data()
    {
        // The group must be one the ledger holds for that user name, as the test goes straight on
        // to its payments.
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("groupId");
        QTest::newRow("private") << DemoCustomers::maria << QStringLiteral("G1001");
        QTest::newRow("company") << DemoCustomers::joao << QStringLiteral("G2001");
    }
    void everyCustomerHasAboutFortyFivePayments()
    {
        QFETCH(QString, username);
        QFETCH(QString, groupId);
        SandboxBank bank(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
        const SandboxPaymentCatalogue catalogue(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
        const QList<SandboxPayment> &payments = bank.ledger().group(username, groupId)->payments;
        QCOMPARE(payments.size(), 45);

        // Sets drop repeats, so 45 payments give 45 ids below only if no two share one.
        QSet<QString> ids;
        QSet<QString> statuses;
        QSet<QString> channels;
        for (qsizetype i = 0; i < payments.size(); ++i) {
            const SandboxPayment &payment = payments.at(i);
            ids.insert(payment.id);
            statuses.insert(payment.status);
            channels.insert(payment.channelId);
            // The comparison is strict: two payments of the same date fail too.
            if (i > 0)
                QVERIFY(payment.date < payments.at(i - 1).date); // newest first
            QVERIFY2(catalogue.operatorNode(payment.operatorId, QString()), qPrintable(payment.operatorId));
            QVERIFY(bank.ledger().account(username, payment.accountId));
            QVERIFY(payment.amount > Decimal());
            // Compared both ways: a success without a payment id fails, and so does an active or
            // failed payment with one.
            QCOMPARE(SandboxPaymentHistory::result(payment, {}, {}).contains(u"paymentId"),
                     payment.status == u"SUCCESS");
        }
        QCOMPARE(ids.size(), payments.size());
        // Equal sets mean that all three statuses occur and no fourth does.
        QCOMPARE(statuses,
                 (QSet<QString>{QStringLiteral("SUCCESS"), QStringLiteral("ACTIVE"), QStringLiteral("FAILED")}));
        QCOMPARE(channels, (QSet<QString>{QStringLiteral("1"), QStringLiteral("2")}));
    }

    void resetRestoresTheHistory()
    {
        SandboxBank bank(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
        // Taken by value before the removal, as the state to compare with.
        const SandboxLedger shipped = bank.ledger();
        bank.ledger().group(DemoCustomers::maria, QStringLiteral("G1001"))->payments.removeFirst();
        bank.reset();
        QVERIFY(bank.ledger() == shipped);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestPaymentHistory)
} // namespace TestPaymentHistoryScope
#include "TestPaymentHistory.moc"
