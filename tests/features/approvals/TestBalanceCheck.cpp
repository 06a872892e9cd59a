/*
 * Tests the overdraft arithmetic on plain models, with no app or server. One table feeds a single
 * group to the static check and reads the outcome both from the fields it writes on the group and
 * from the entry it returns. The other table feeds a series of groups to one GroupBalanceCheck
 * object, which keeps its entries between updates, and compares the list after the last of them.
 * Amounts go in as decimal text and come out without trailing zeros.
 */
#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/models/GroupBalanceCheck.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestBalanceCheckScope {

// Makes a group in which the selected amounts come first, then the unselected ones. With no
// amounts at all the result is null, so a row needs at least one of either kind.
std::shared_ptr<PendingOperationGroupWrapper> group(const QString &balance, const QStringList &selected,
                                                    const QStringList &unselected = {})
{
    std::shared_ptr<PendingOperationGroupWrapper> group;
    // The first operation creates the group through its constructor, the later ones are added to
    // it. The balance is repeated on each operation.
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

// "A MZN 100.00 150.00": the group of account A in meticais, balance 100.00, one operation of 150.00 selected.
std::shared_ptr<PendingOperationGroupWrapper> selectedGroup(const QString &description)
{
    const QStringList parts = description.split(u' ');
    const auto selected = group(parts.value(2), {parts.value(3)});
    // Account and currency are changed on the group alone; the operation inside keeps the fixed
    // account and MZN. An entry such as "B 10.5 USD" therefore shows that the check reads them
    // from the group.
    selected->sourceAccountNumber = parts.value(0);
    selected->currency = parts.value(1);
    return selected;
}

// The balance check: what each group's selection leaves of its balance, decided on exact decimals, and the
// overdraft entries of the groups whose selection exceeds it.
class TestBalanceCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decidesTheStateFromWhatIsLeft_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("unselected");
        // The states are cast to quint64 in each row because a test column takes values of exactly
        // its declared type.
        QTest::addColumn<quint64>("state");
        QTest::addColumn<QString>("amountToTransfer");
        QTest::addColumn<QString>("remaining");
        using G = PendingOperationGroupWrapper;
        // 100.00 less 80.00 leaves 20, just a fifth of the balance, and the limit itself still
        // counts as OK.
        QTest::newRow("exactly a fifth left")
            << "100.00" << QStringList{"80.00"} << QStringList() << quint64(G::OK) << "80"
            << "";
        // 19.99 is left, one cent below a fifth, which is enough to make it Critical.
        QTest::newRow("just under a fifth")
            << "100.00" << QStringList{"80.01"} << QStringList() << quint64(G::Critical) << "80.01"
            << "";
        // Using up the balance is Critical and not yet Negative, so no entry is made.
        QTest::newRow("nothing left") << "100.00" << QStringList{"100.00"} << QStringList() << quint64(G::Critical)
                                      << "100"
                                      << "";
        // The excess is given without a sign: 100.01 against 100.00 makes "0.01".
        QTest::newRow("a cent too much") << "100.00" << QStringList{"100.01"} << QStringList() << quint64(G::Negative)
                                         << "100.01"
                                         << "0.01";
        // In doubles 0.10 and 0.20 add up to a little more than 0.30, which would turn this row
        // Negative.
        QTest::newRow("tenths add up to the balance")
            << "0.30" << QStringList{"0.10", "0.20"} << QStringList() << quint64(G::Critical) << "0.3"
            << "";
        // In doubles 1.00 less 0.80 comes out slightly under 0.20, which would turn this row
        // Critical.
        QTest::newRow("a fifth of one") << "1.00" << QStringList{"0.80"} << QStringList() << quint64(G::OK) << "0.8"
                                        << "";
        // Zero left is also a fifth of zero, yet the state is Critical: having nothing left weighs
        // more than meeting the fifth.
        QTest::newRow("zero of zero") << "0" << QStringList{"0"} << QStringList() << quint64(G::Critical) << "0"
                                      << "";
        // The debt already there is part of the excess: -50 less 10 is -60, shown as "60".
        QTest::newRow("negative balance")
            << "-50.00" << QStringList{"10.00"} << QStringList() << quint64(G::Negative) << "10"
            << "60";
        // Without a readable balance no state can be given, but the selected amounts are still
        // added up.
        QTest::newRow("balance not a number")
            << "n/a" << QStringList{"10.00"} << QStringList() << quint64(G::None) << "10"
            << "";
        // The 500.00 would exceed the balance if it counted; with nothing selected the state is
        // None, not OK.
        QTest::newRow("nothing selected")
            << "100.00" << QStringList() << QStringList{"500.00"} << quint64(G::None) << "0"
            << "";
        QTest::newRow("amount not a number counts as nothing")
            << "100.00" << QStringList{"abc", "10.00"} << QStringList() << quint64(G::OK) << "10"
            << "";
        // Counting both would give 550 and an overdraft; the selected 50 alone leaves half the
        // balance.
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
        const auto entry = GroupBalanceCheck::check(*checked);

        QCOMPARE(checked->accountStateAfterOperation, state);
        QCOMPARE(checked->amountToTransfer, amountToTransfer);
        QCOMPARE(checked->remainingAmountAfterAprovedTransfers, remaining);
        // An entry comes back exactly when there is an excess, so an empty remaining text and a
        // missing entry must go together.
        QCOMPARE(entry.has_value(), !remaining.isEmpty());
        if (entry) {
            QCOMPARE(entry->accountNumber, QStringLiteral("00045678901241"));
            QCOMPARE(entry->value, remaining);
            QCOMPARE(entry->currency, QStringLiteral("MZN"));
        }
    }

    // Groups checked one after another, as the customer selects; each check replaces only its own group's entry.
    void theEntriesFollowTheChecks_data()
    {
        QTest::addColumn<QStringList>("checks");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("a selection that fits") << QStringList{"A MZN 100.00 50.00"} << QStringList();
        QTest::newRow("one that exactly meets the balance") << QStringList{"A MZN 100.00 100.00"} << QStringList();
        QTest::newRow("one that exceeds it") << QStringList{"A MZN 100.00 150.00"} << QStringList{"A 50 MZN"};
        // 150.00 less 100.00 gives 50 in MZN and 20.50 less 10.00 gives 10.5 in USD; the two are
        // not added together.
        QTest::newRow("two currencies, each in its own")
            << QStringList{"A MZN 100.00 150.00", "B USD 10.00 20.50"} << QStringList{"A 50 MZN", "B 10.5 USD"};
        // The second check of A drops its entry of 50 and appends one of 200, so B moves to the
        // front.
        QTest::newRow("a new check of a group goes last")
            << QStringList{"A MZN 100.00 150.00", "B USD 10.00 20.00", "A MZN 100.00 300.00"}
            << QStringList{"B 10 USD", "A 200 MZN"};
        // The last check leaves A with 40 of its 100, so its entry goes away and that of B stays.
        QTest::newRow("a selection brought back within the balance")
            << QStringList{"A MZN 100.00 150.00", "B USD 10.00 20.00", "A MZN 100.00 60.00"} << QStringList{"B 10 USD"};
    }
    void theEntriesFollowTheChecks()
    {
        QFETCH(QStringList, checks);
        QFETCH(QStringList, entries);
        GroupBalanceCheck balanceCheck;
        // Each check gets a newly built group, so the entry to replace has to be found by what the
        // group holds, such as its account.
        for (const QString &check : checks)
            balanceCheck.update(*selectedGroup(check));
        QStringList shown;
        for (const GroupBalanceCheck::OverdraftEntry &entry : balanceCheck.overdrawn())
            shown.append(QStringList{entry.accountNumber, entry.value, entry.currency}.join(u' '));
        QCOMPARE(shown, entries);
        // Clearing must also work when there was no entry, as in the first rows.
        balanceCheck.clear();
        QVERIFY(balanceCheck.overdrawn().isEmpty());
    }
};

NORVIK_TEST_MAIN(TestBalanceCheck)
} // namespace TestBalanceCheckScope
#include "TestBalanceCheck.moc"
