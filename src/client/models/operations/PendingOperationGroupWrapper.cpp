/*
 * Gathers pending operations under one source account and derives what the group's header shows.
 * The account fields are copied from the operation that creates the group; later additions change
 * only the list. The selection icon is computed from the operations' selected flags on each call,
 * while the colour and text depend on accountStateAfterOperation, which this code reads but does
 * not calculate.
 */
#include "client/models/operations/PendingOperationGroupWrapper.h"

#include "client/models/operations/PendingOperationWrapper.h"
#include "platform/NVLocalized.h"

#include <algorithm>

// The operation is dereferenced for every account field, so it must not be null.
PendingOperationGroupWrapper::PendingOperationGroupWrapper(const std::shared_ptr<PendingOperationWrapper> &operation)
    : sourceAccountId(operation->sourceAccountId),
      sourceAccountNumber(operation->sourceAccountNumber),
      sourceAccountDescription(operation->sourceAccountDescription),
      balance(operation->balance),
      currency(operation->currency),
      operations{operation}
{
}

// Does not compare source accounts, so the caller has to pick the matching group.
void PendingOperationGroupWrapper::addOperation(const std::shared_ptr<PendingOperationWrapper> &operation)
{
    operations.append(operation);
}

bool PendingOperationGroupWrapper::removeOperationWithId(const QString &operationId)
{
    std::shared_ptr<PendingOperationWrapper> found;
    // The loop runs on after a match, so the last one wins.
    for (const auto &operation : std::as_const(operations)) {
        if (operation->operationId == operationId)
            found = operation;
    }
    if (!found)
        return false;
    // Compares pointers, not identifiers: another object with the same operationId stays in the
    // list.
    operations.removeAll(found);
    return true;
}

qint64 PendingOperationGroupWrapper::selectedOperationCount() const
{
    return std::count_if(operations.cbegin(), operations.cend(),
                         [](const auto &operation) { return operation->selected; });
}

QString PendingOperationGroupWrapper::iconForSelectionState() const
{
    const qint64 selected = selectedOperationCount();
    // Tested first so that an empty group shows "none"; otherwise 0 of 0 would reach "full". With
    // three operations, two selected give "partial".
    if (selected == 0)
        return QStringLiteral("icon-sign-selection-none");
    if (selected < operations.size())
        return QStringLiteral("icon-sign-selection-partial");
    return QStringLiteral("icon-sign-selection-full");
}

QColor PendingOperationGroupWrapper::colorForAccountState() const
{
    switch (accountStateAfterOperation) {
    case OK:
        return QColor::fromRgbF(0, 0.66f, 0.26f);
    case Critical:
        return QColor::fromRgbF(1, 0.64f, 0.24f);
    case Negative:
        return QColor::fromRgbF(1, 0, 0.1f);
    default:
        return QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3); // the platform's light grey
    }
}

QString PendingOperationGroupWrapper::stringForAccountState() const
{
    switch (accountStateAfterOperation) {
    case OK:
        return NVLocalized("Aprovals.AccountState.OK");
    case Critical:
        return NVLocalized("Aprovals.AccountState.Critical");
    case Negative:
        return NVLocalized("Aprovals.AccountState.Negative");
    default:
        return NVLocalized("Aprovals.AccountState.None");
    }
}
