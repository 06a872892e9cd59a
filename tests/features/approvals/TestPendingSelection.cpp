/*
 * Checks how a PendingSelection groups pending operations by account, tracks which are selected,
 * narrows them for review and starts over on a reload. Test data is built as wrapper objects from
 * short ids, and the expected results are lists of ids or account names, so the helpers translate
 * between the two. Each test fills its own selection with add(), changes it through tap() or
 * setAllSelected(), and reads the result back; no selection is shared between tests. The order
 * matters in the later tests: operations are selected before review(), and clear() comes before
 * the reloaded operations are added.
 */
#include "client/models/operations/OperationSigningMemberWrapper.h"
#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/models/PendingSelection.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestPendingSelectionScope {

// The bank's pending operations: "A1" is the first one of account A; those in signedByMe carry the customer's
// signature.
QList<PendingSelection::Operation> fromTheBank(const QStringList &ids, const QStringList &signedByMe = {})
{
    // The account number is the first character of the id, so "B2" belongs to account B.
    // operation() relies on the same rule, so ids here need a one-character account prefix.
    QList<PendingSelection::Operation> operations;
    for (const QString &id : ids) {
        auto operation = std::make_shared<PendingOperationWrapper>();
        operation->operationId = id;
        operation->sourceAccountNumber = id.left(1);
        operation->balance = QStringLiteral("100.00");
        operation->currency = QStringLiteral("MZN");
        operation->amount = QStringLiteral("10.00");
        if (signedByMe.contains(id)) {
            auto me = std::make_shared<OperationSigningMemberWrapper>();
            me->user = true;
            me->weight = 50;
            me->date = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
            operation->signatureList.append(me);
        }
        operations.append(operation);
    }
    return operations;
}

// The accounts are interleaved on purpose for grouping: A2 arrives after B1 but has to end up next
// to A1.
const QStringList loaded{"A1", "B1", "A2", "C1", "B2"};

// Finds the selection's own object for an id, going through its account's group, because toggle()
// takes an operation and not an id. Gives nullptr if the account has no group or the group lacks
// the id.
PendingSelection::Operation operation(const PendingSelection &selection, const QString &id)
{
    const auto group = selection.groupForAccount(id.left(1));
    // An account without a group gives an empty list here, so the loop is skipped instead of
    // reading through a null group.
    for (const auto &operation : group ? group->operations : QList<PendingSelection::Operation>()) {
        if (operation->operationId == id)
            return operation;
    }
    return nullptr;
}

// Toggles in the order given, so an id listed twice is selected and then deselected again.
void tap(PendingSelection &selection, const QStringList &ids)
{
    for (const QString &id : ids)
        selection.toggle(operation(selection, id));
}

// Reads one text member from each record, keeping the list's order. Record is deduced from both
// arguments, so the member must be declared in the record class itself; a pointer to an inherited
// member would have the base class's type and deduction would fail.
template <typename Record>
QStringList textsOf(const QList<std::shared_ptr<Record>> &records, QString Record::*text)
{
    QStringList texts;
    for (const auto &record : records)
        texts.append((*record).*text);
    return texts;
}

QStringList idsOf(const QList<PendingSelection::Operation> &operations)
{
    return textsOf(operations, &PendingOperationWrapper::operationId);
}

QStringList accountsOf(const QList<PendingSelection::Group> &groups)
{
    return textsOf(groups, &PendingOperationGroupWrapper::sourceAccountNumber);
}

// The approvals list's selection without widgets: the groups as loaded, the selection in account order, the review
// step's filter, the open group and what a reload keeps.
class TestPendingSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupsFollowTheOrderOfTheirAccounts()
    {
        PendingSelection selection;
        const auto first = fromTheBank(loaded);
        // Index 2 is A2, the second operation of account A. Its different balance shows whether a
        // later operation overwrites the group's 100.00.
        first.at(2)->balance = QStringLiteral("5.00");
        selection.add(first);
        // A second add() extends what is loaded: A3 joins the existing group A, while D1 opens a
        // new group at the end.
        selection.add(fromTheBank({"D1", "A3"}));

        QCOMPARE(selection.accounts(), (QStringList{"A", "B", "C", "D"}));
        QCOMPARE(accountsOf(selection.groups()), selection.accounts());
        QCOMPARE(idsOf(selection.groupForAccount(QStringLiteral("A"))->operations), (QStringList{"A1", "A2", "A3"}));
        // The group's balance is the one given with its first operation.
        QCOMPARE(selection.groupForAccount(QStringLiteral("A"))->balance, QStringLiteral("100.00"));
        // With false the index counts all loaded groups from zero, so 2 is C. Index 4 is one past
        // D and gives null, and an empty account number gives -1.
        QCOMPARE(selection.groupAt(2, false)->sourceAccountNumber, QStringLiteral("C"));
        QCOMPARE(selection.indexOfAccount(QStringLiteral("D"), false), 3);
        QVERIFY(!selection.groupAt(4, false));
        QCOMPARE(selection.indexOfAccount(QString(), false), -1);
        QVERIFY(selection.selectedOperations().isEmpty());
    }

    // Qt Test runs the function with the _data suffix first, then the test once per row.
    void theSelectionListsGroupByGroup_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("nothing tapped") << QStringList() << QStringList();
        // B2 is tapped before B1 and C1 before A2, yet the result is A2, B1, B2, C1: accounts in
        // group order, and operations within a group in load order.
        QTest::newRow("taps across groups")
            << QStringList{"B2", "C1", "A2", "B1"} << QStringList{"A2", "B1", "B2", "C1"};
        QTest::newRow("a second tap deselects") << QStringList{"A1", "B1", "A1"} << QStringList{"B1"};
    }
    void theSelectionListsGroupByGroup()
    {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, selected);
        PendingSelection selection;
        selection.add(fromTheBank(loaded));
        tap(selection, taps);
        QCOMPARE(idsOf(selection.selectedOperations()), selected);
    }

    void allOrNothing()
    {
        PendingSelection selection;
        selection.add(fromTheBank(loaded));
        // B1 is already selected when everything gets selected, so it would drop out if
        // setAllSelected(true) merely toggled each operation.
        tap(selection, {"B1"});
        selection.setAllSelected(true);
        QCOMPARE(idsOf(selection.selectedOperations()), (QStringList{"A1", "A2", "B1", "B2", "C1"}));
        selection.setAllSelected(false);
        QVERIFY(selection.selectedOperations().isEmpty());
    }

    // Leaving for the review step drops the operations the customer has already signed; with none left to sign,
    // the selection stays as it was and nothing is under review.
    void theReviewKeepsWhatIsLeftToSign_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("signedByMe");
        QTest::addColumn<QStringList>("underReview");
        QTest::addColumn<QStringList>("toSign");
        QTest::addColumn<QStringList>("selectedAfter");
        // The column type has to match the streamed value and the QFETCH type exactly, hence the
        // qint64(...) in each row.
        QTest::addColumn<qint64>("removed");
        QTest::addColumn<QStringList>("changed");
        // A2 is signed but not selected, so it does not count as removed.
        QTest::newRow("nothing selected") << QStringList() << QStringList{"A2"} << QStringList() << QStringList()
                                          << QStringList() << qint64(0) << QStringList();
        QTest::newRow("nothing signed yet")
            << QStringList{"C1", "A1"} << QStringList() << QStringList{"A", "C"} << QStringList{"A1", "C1"}
            << QStringList{"A1", "C1"} << qint64(0) << QStringList();
        QTest::newRow("a signed one leaves")
            << QStringList{"A1", "A2", "B1"} << QStringList{"A2"} << QStringList{"A", "B"} << QStringList{"A1", "B1"}
            << QStringList{"A1", "B1"} << qint64(1) << QStringList{"A"};
        // A2 was the only selected operation of A, so A is not under review but still counts as
        // changed. B loses B2 and stays with B1, which makes two removed operations.
        QTest::newRow("a group left empty is not reviewed")
            << QStringList{"A2", "B1", "B2"} << QStringList{"A2", "B2"} << QStringList{"B"} << QStringList{"B1"}
            << QStringList{"B1"} << qint64(2) << QStringList{"A", "B"};
        // The removed count and the changed accounts are reported even though the selection itself
        // keeps A2 and C1.
        QTest::newRow("only signed ones stay selected")
            << QStringList{"A2", "C1"} << QStringList{"A2", "C1"} << QStringList() << QStringList()
            << QStringList{"A2", "C1"} << qint64(2) << QStringList{"A", "C"};
    }
    void theReviewKeepsWhatIsLeftToSign()
    {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, signedByMe);
        QFETCH(QStringList, underReview);
        QFETCH(QStringList, toSign);
        QFETCH(QStringList, selectedAfter);
        QFETCH(qint64, removed);
        QFETCH(QStringList, changed);
        PendingSelection selection;
        selection.add(fromTheBank(loaded, signedByMe));
        tap(selection, taps);

        const PendingSelection::Review review = selection.review();

        QCOMPARE(accountsOf(selection.reviewGroups()), underReview);
        QCOMPARE(selection.operationsToSign(), toSign);
        QCOMPARE(idsOf(selection.selectedOperations()), selectedAfter);
        QCOMPARE(review.removed, removed);
        QCOMPARE(accountsOf(review.changed), changed);
        // With true the index counts only the groups under review. When A has dropped out, B is at
        // index 0, although it is at 1 among all groups.
        for (int index = 0; index < underReview.size(); ++index) {
            QCOMPARE(selection.groupAt(index, true)->sourceAccountNumber, underReview.at(index));
            QCOMPARE(selection.indexOfAccount(underReview.at(index), true), index);
        }
        QVERIFY(!selection.groupAt(int(underReview.size()), true));
    }

    // A reload (also after a call whose outcome is unknown) brings fresh operations: nothing stays selected or
    // under review, and the open group is found again by its account number.
    void aReloadKeepsOnlyTheOpenAccount_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QStringList>("reloaded");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<int>("openIndex");
        // B moves from index 1 to 0 because A is missing after the reload, so a remembered index
        // would point at the wrong group.
        QTest::newRow("the open group comes back") << "B" << QStringList{"B1", "C1"} << QStringList{"B", "C"} << 0;
        QTest::newRow("the open group is gone") << "A" << QStringList{"B1", "C1"} << QStringList{"B", "C"} << -1;
        QTest::newRow("nothing open") << "" << loaded << QStringList{"A", "B", "C"} << -1;
    }
    void aReloadKeepsOnlyTheOpenAccount()
    {
        QFETCH(QString, open);
        QFETCH(QStringList, reloaded);
        QFETCH(QStringList, accounts);
        QFETCH(int, openIndex);
        PendingSelection selection;
        selection.add(fromTheBank(loaded));
        selection.setOpenAccount(open);
        tap(selection, {"A1", "B1", "C1"});
        selection.review();
        // Makes sure there is a selection and a review to lose; otherwise the empty checks after
        // clear() would prove nothing.
        QCOMPARE(selection.operationsToSign(), (QStringList{"A1", "B1", "C1"}));
        // A weak pointer watches the old group without keeping it alive, so it expires only if
        // clear() lets go of the last owner.
        const std::weak_ptr<PendingOperationGroupWrapper> before = selection.groupForAccount(QStringLiteral("B"));

        selection.clear();
        QVERIFY(selection.accounts().isEmpty());
        QVERIFY(before.expired());
        QVERIFY(selection.operationsToSign().isEmpty());
        // The reloaded ids include ones that were selected before, such as B1, so the checks below
        // show that a selection is not carried over by id.
        selection.add(fromTheBank(reloaded));

        QCOMPARE(selection.accounts(), accounts);
        QVERIFY(selection.selectedOperations().isEmpty());
        QVERIFY(selection.reviewGroups().isEmpty());
        QVERIFY(selection.operationsToSign().isEmpty());
        // The account number is kept even when its group is gone: with A open and only B and C
        // reloaded, openAccount() is still "A" while its index is -1.
        QCOMPARE(selection.openAccount(), open);
        QCOMPARE(selection.indexOfAccount(selection.openAccount(), false), openIndex);
    }
};

// The class is named without its namespace here, so this line has to stay inside it. The moc file
// qualifies names itself and is included after the namespace closes.
NORVIK_TEST_MAIN(TestPendingSelection)
} // namespace TestPendingSelectionScope
#include "TestPendingSelection.moc"
