#pragma once

#include <QList>
#include <QString>
#include <optional>

class PendingOperationGroupWrapper;

// The approvals balance check: what each group's selected operations leave of its account's balance, decided on
// exact decimals, and the overdraft entries of the groups whose selection exceeds their balance, one an account.
class GroupBalanceCheck
{
public:
    // What a selection takes beyond an account's balance, as plain decimal texts.
    struct OverdraftEntry
    {
        QString accountNumber;
        QString value;
        QString currency;
    };

    // Sets the group's state, the amount selected and, when the selection exceeds the balance, the shortfall,
    // which is also the overdraft entry answered.
    static std::optional<OverdraftEntry> check(PendingOperationGroupWrapper &group);

    // Checks the group again: its earlier entry goes, and a new one comes after the other groups' entries.
    void update(PendingOperationGroupWrapper &group);
    // Entries of groups that may be gone would bring their toasts back.
    void clear() { m_overdrawn.clear(); }
    const QList<OverdraftEntry> &overdrawn() const { return m_overdrawn; }

private:
    QList<OverdraftEntry> m_overdrawn;
};
