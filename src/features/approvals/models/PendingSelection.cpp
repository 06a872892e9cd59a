/*
 * Groups pending operations by source account and tracks which are selected. The hash finds a
 * group by its account while the account list keeps the order of arrival, so add() and clear()
 * change both together. Groups and operations are shared pointers, so a flag set here shows
 * wherever the same operation is held. review() fills the review groups that operationsToSign()
 * reads, so it has to run first.
 */
#include "features/approvals/models/PendingSelection.h"

#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"

void PendingSelection::clear()
{
    m_groupsByAccount.clear();
    m_accounts.clear();
    m_reviewGroups.clear();
}

void PendingSelection::add(const QList<Operation> &operations)
{
    for (const auto &operation : operations) {
        const QString key = operation->sourceAccountNumber;
        if (const auto group = m_groupsByAccount.value(key)) {
            group->addOperation(operation);
        } else {
            m_groupsByAccount.insert(key, std::make_shared<PendingOperationGroupWrapper>(operation));
            m_accounts.append(key);
        }
    }
}

QList<PendingSelection::Group> PendingSelection::groups() const
{
    QList<Group> groups;
    for (const QString &account : m_accounts)
        groups.append(m_groupsByAccount.value(account));
    return groups;
}

PendingSelection::Group PendingSelection::groupAt(int index, bool review) const
{
    // QList::value answers an index outside the list with a default value instead of asserting, so
    // a caller can get a null group.
    return review ? m_reviewGroups.value(index) : m_groupsByAccount.value(m_accounts.value(index));
}

int PendingSelection::indexOfAccount(const QString &account, bool review) const
{
    if (account.isEmpty())
        return -1;
    if (!review)
        return int(m_accounts.indexOf(account));
    for (int index = 0; index < m_reviewGroups.size(); ++index) {
        if (m_reviewGroups.at(index)->sourceAccountNumber == account)
            return index;
    }
    return -1;
}

void PendingSelection::toggle(const Operation &operation)
{
    operation->selected = !operation->selected;
}

void PendingSelection::setAllSelected(bool selected)
{
    // The hash has no fixed order, which does no harm here; selectedOperations() goes through
    // groups() because its order counts.
    for (const auto &group : std::as_const(m_groupsByAccount)) {
        for (const auto &operation : std::as_const(group->operations))
            operation->selected = selected;
    }
}

void PendingSelection::select(const QStringList &ids)
{
    for (const auto &group : std::as_const(m_groupsByAccount)) {
        for (const auto &operation : std::as_const(group->operations)) {
            // Only adds to the selection: operations not named keep their flag, and identifiers
            // that no group holds are passed over.
            if (ids.contains(operation->operationId))
                operation->selected = true;
        }
    }
}

QList<PendingSelection::Operation> PendingSelection::selectedOperations() const
{
    QList<Operation> selected;
    for (const auto &group : groups()) {
        for (const auto &operation : group->operations) {
            if (operation->selected)
                selected.append(operation);
        }
    }
    return selected;
}

PendingSelection::Review PendingSelection::review()
{
    Review outcome;
    QList<Operation> removed;
    m_reviewGroups.clear();
    for (const auto &group : groups()) {
        for (const auto &operation : std::as_const(group->operations)) {
            if (operation->selected && operation->isSignedByCustomer()) {
                operation->selected = false;
                removed.append(operation);
                if (!outcome.changed.contains(group))
                    outcome.changed.append(group);
            }
        }
        // Counted after the signed ones were unticked. If account A has two selected, one of them
        // signed, and B has one selected and signed, removed is 2, changed holds A and B, and only
        // A is reviewed.
        if (group->selectedOperationCount() > 0)
            m_reviewGroups.append(group);
    }
    // The operations are ticked again, but the outcome still counts them and names their groups,
    // so a caller has to look at reviewGroups() to learn whether there is anything to review.
    if (m_reviewGroups.isEmpty()) {
        for (const auto &operation : std::as_const(removed))
            operation->selected = true;
    }
    outcome.removed = removed.size();
    return outcome;
}

QStringList PendingSelection::operationsToSign() const
{
    QStringList ids;
    for (const auto &group : m_reviewGroups) {
        for (const auto &operation : group->operations) {
            if (operation->selected)
                ids.append(operation->operationId);
        }
    }
    return ids;
}
