/*
 * Adds up the selected operations of a group and grades what they would leave of its balance.
 * check() writes its findings into the group and returns an entry only for a shortfall; update()
 * collects those entries, at most one for an account. The sums come from the operations' selected
 * flags, so update() has to run after the flags change.
 */
#include "features/approvals/models/GroupBalanceCheck.h"

#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "platform/Decimal.h"

#include <algorithm>

std::optional<GroupBalanceCheck::OverdraftEntry> GroupBalanceCheck::check(PendingOperationGroupWrapper &group)
{
    group.accountStateAfterOperation = PendingOperationGroupWrapper::None;
    group.remainingAmountAfterAprovedTransfers.clear();
    Decimal sum;
    bool anySelected = false;
    for (const auto &operation : std::as_const(group.operations)) {
        if (!operation->selected)
            continue;
        anySelected = true;
        // An amount that is not a number counts as nothing (its card shows "-").
        if (const Decimal amount = Decimal::fromString(operation->amount); !amount.isNaN())
            sum = sum + amount;
    }
    // Set before the balance is looked at, so the total is there even when the balance is not a
    // number.
    group.amountToTransfer = sum.toString();
    const Decimal balance = Decimal::fromString(group.balance);
    if (!anySelected || balance.isNaN())
        return std::nullopt;
    const Decimal rest = balance - sum;
    if (rest.isNegative()) {
        group.accountStateAfterOperation = PendingOperationGroupWrapper::Negative;
        group.remainingAmountAfterAprovedTransfers = rest.abs().toString();
        return OverdraftEntry{group.sourceAccountNumber, group.remainingAmountAfterAprovedTransfers, group.currency};
    }
    // Critical when less than a fifth of the balance is left, compared without dividing by the balance.
    const bool critical = !(balance > Decimal()) || rest * Decimal(5) < balance;
    // With a balance of 100, selecting 81 leaves 19, and 19 * 5 = 95 is below 100: critical.
    // Selecting 80 leaves 20, and 100 is not below 100: OK. A zero balance needs the first test,
    // since 0 < 0 is false.
    group.accountStateAfterOperation =
        critical ? PendingOperationGroupWrapper::Critical : PendingOperationGroupWrapper::OK;
    return std::nullopt;
}

void GroupBalanceCheck::update(PendingOperationGroupWrapper &group)
{
    const auto own = std::find_if(m_overdrawn.begin(), m_overdrawn.end(),
                                  [&](const auto &entry) { return entry.accountNumber == group.sourceAccountNumber; });
    if (own != m_overdrawn.end())
        m_overdrawn.erase(own);
    if (const auto entry = check(group))
        m_overdrawn.append(*entry);
}
