#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

class PendingOperationGroupWrapper;
class PendingOperationWrapper;

// The selection of the approvals list, without widgets: the pending operations grouped by source account in the
// order the bank sends them, the operations the customer selects, the groups left for the review step and the open
// group, remembered by its account number across steps and reloads. The selection lives in the operations'
// `selected` flags, which only this class sets; a reload brings fresh operations, so nothing stays selected.
class PendingSelection
{
public:
    using Group = std::shared_ptr<PendingOperationGroupWrapper>;
    using Operation = std::shared_ptr<PendingOperationWrapper>;

    // What leaving for the review step changed.
    struct Review
    {
        QList<Group> changed; // the groups where an already signed operation was selected
        qint64 removed = 0;   // the operations the customer had already signed
    };

    // A reload begins: the groups, and with them every selection, go; the open account stays.
    void clear();
    // Each operation joins the group of its source account; a new account's group goes last.
    void add(const QList<Operation> &operations);

    const QStringList &accounts() const { return m_accounts; }
    Group groupForAccount(const QString &account) const { return m_groupsByAccount.value(account); }
    // Every group, in account order.
    QList<Group> groups() const;
    // The groups under review, in account order.
    const QList<Group> &reviewGroups() const { return m_reviewGroups; }
    // The groups a step lists: every group while selecting, those under review after that.
    Group groupAt(int index, bool review) const;
    int indexOfAccount(const QString &account, bool review) const;

    // The account number of the open group; empty when every group is closed.
    const QString &openAccount() const { return m_openAccount; }
    void setOpenAccount(const QString &account) { m_openAccount = account; }

    void toggle(const Operation &operation);
    void setAllSelected(bool selected);
    // Selects the operations of these identifiers that the groups hold.
    void select(const QStringList &ids);
    // The operations selected, group by group in account order.
    QList<Operation> selectedOperations() const;

    // Leaving for the review step: the operations the customer has already signed leave the selection, and the
    // groups that keep one are under review. When none keeps one, the selection stays as it was.
    Review review();
    // The identifiers of the operations selected in the groups under review, the ones to sign.
    QStringList operationsToSign() const;

private:
    QHash<QString, Group> m_groupsByAccount;
    QStringList m_accounts;
    QList<Group> m_reviewGroups;
    QString m_openAccount;
};
