#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/screens/OperationAprovalViewController.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestBalanceCheckScope {

std::shared_ptr<PendingOperationGroupWrapper> group(const QString &balance, const QStringList &selected,
                                                    const QStringList &unselected = {})
{
    std::shared_ptr<PendingOperationGroupWrapper> group;
    auto add = [&](const QString &amount, bool isSelected) {
        auto operation = std::make_shared<PendingOperationWrapper>();
        operation->sourceAccountNumber = QStringLiteral("00045678901241");
        operation->balance = balance;
        operation->currency = QStringLiteral("MZN");
        operation->amount = amount;
        operation->selected = isSelected;
        if (group)
            group->addOperation(operation);
        else
            group = std::make_shared<PendingOperationGroupWrapper>(operation);
    };
    for (const QString &amount : selected)
        add(amount, true);
    for (const QString &amount : unselected)
        add(amount, false);
    return group;
}

// The balance check of one group: what the selection leaves of the balance, decided on exact decimals.
class TestBalanceCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decidesTheStateFromWhatIsLeft_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("unselected");
        QTest::addColumn<quint64>("state");
        QTest::addColumn<QString>("amountToTransfer");
        QTest::addColumn<QString>("remaining");
        using G = PendingOperationGroupWrapper;
        QTest::newRow("exactly a fifth left")
            << "100.00" << QStringList{"80.00"} << QStringList() << quint64(G::OK) << "80"
            << "";
        QTest::newRow("just under a fifth")
            << "100.00" << QStringList{"80.01"} << QStringList() << quint64(G::Critical) << "80.01"
            << "";
        QTest::newRow("nothing left") << "100.00" << QStringList{"100.00"} << QStringList() << quint64(G::Critical)
                                      << "100"
                                      << "";
        QTest::newRow("a cent too much") << "100.00" << QStringList{"100.01"} << QStringList() << quint64(G::Negative)
                                         << "100.01"
                                         << "0.01";
        QTest::newRow("tenths add up to the balance")
            << "0.30" << QStringList{"0.10", "0.20"} << QStringList() << quint64(G::Critical) << "0.3"
            << "";
        QTest::newRow("a fifth of one") << "1.00" << QStringList{"0.80"} << QStringList() << quint64(G::OK) << "0.8"
                                        << "";
        QTest::newRow("zero of zero") << "0" << QStringList{"0"} << QStringList() << quint64(G::Critical) << "0"
                                      << "";
        QTest::newRow("negative balance")
            << "-50.00" << QStringList{"10.00"} << QStringList() << quint64(G::Negative) << "10"
            << "60";
        QTest::newRow("balance not a number")
            << "n/a" << QStringList{"10.00"} << QStringList() << quint64(G::None) << "10"
            << "";
        QTest::newRow("nothing selected")
            << "100.00" << QStringList() << QStringList{"500.00"} << quint64(G::None) << "0"
            << "";
        QTest::newRow("amount not a number counts as nothing")
            << "100.00" << QStringList{"abc", "10.00"} << QStringList() << quint64(G::OK) << "10"
            << "";
        QTest::newRow("unselected ones count as nothing")
            << "100.00" << QStringList{"50.00"} << QStringList{"500.00"} << quint64(G::OK) << "50"
            << "";
    }
    void decidesTheStateFromWhatIsLeft()
    {
        QFETCH(QString, balance);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, unselected);
        QFETCH(quint64, state);
        QFETCH(QString, amountToTransfer);
        QFETCH(QString, remaining);

        const auto checked = group(balance, selected, unselected);
        const auto entry = OperationAprovalViewController::checkBalance(*checked);

        QCOMPARE(checked->accountStateAfterOperation, state);
        QCOMPARE(checked->amountToTransfer, amountToTransfer);
        QCOMPARE(checked->remainingAmountAfterAprovedTransfers, remaining);
        QCOMPARE(entry.has_value(), !remaining.isEmpty());
        if (entry) {
            QCOMPARE(entry->accountNumber, QStringLiteral("00045678901241"));
            QCOMPARE(entry->value, remaining);
            QCOMPARE(entry->currency, QStringLiteral("MZN"));
        }
    }
};

NORVIK_TEST_MAIN(TestBalanceCheck)
} // namespace TestBalanceCheckScope
#include "TestBalanceCheck.moc"
