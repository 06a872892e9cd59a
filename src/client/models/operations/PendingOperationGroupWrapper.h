#pragma once

#include "client/core/BaseWrapper.h"

#include <QColor>

class PendingOperationWrapper;

// The pending operations of one source account, as the approvals list shows them under one header. Made by
// the client, never parsed.
class PendingOperationGroupWrapper : public BaseWrapper
{
public:
    // What the selected operations leave of the balance.
    enum AccountState : quint64 { None = 0, OK = 1, Critical = 2, Negative = 3 };

    PendingOperationGroupWrapper() = default;
    // A group holding that one operation, with its source account's identifier, number, description, balance
    // and currency.
    explicit PendingOperationGroupWrapper(const std::shared_ptr<PendingOperationWrapper> &operation);

    void addOperation(const std::shared_ptr<PendingOperationWrapper> &operation);
    // Removes the last operation with that identifier (every entry that is that same operation); false, and the
    // list unchanged, when none has it.
    bool removeOperationWithId(const QString &operationId);
    qint64 selectedOperationCount() const;
    // The image name of the selection's tick: none, some or all of the operations selected.
    QString iconForSelectionState() const;
    QColor colorForAccountState() const;
    QString stringForAccountState() const;

    QString sourceAccountId;
    QString sourceAccountNumber;
    QString sourceAccountDescription;
    QString balance;
    QString currency;
    QList<std::shared_ptr<PendingOperationWrapper>> operations; // in arrival order
    quint64 accountStateAfterOperation = None;
    QString amountToTransfer;                     // the sum of the selected amounts
    QString remainingAmountAfterAprovedTransfers; // the shortfall when the state is negative
};
