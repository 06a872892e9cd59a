#pragma once

#include "client/core/OutcomeResolution.h"
#include "client/core/Service.h"
#include "platform/Decimal.h"

class PendingOperationWrapper;

// The operations that wait for the customer's signature.
class PendingApprovalOperationsService : public Service
{
public:
    PendingApprovalOperationsService();

    // How a lost answer of a change to the pending operations with these identifiers is learned from this list:
    // done when the list shows the change on one of them (the bank acts on a request's operations together).
    // shows reads one operation as the list holds it, null when the list no longer holds it.
    using Shows = bool (*)(const PendingOperationWrapper *operation);
    static OutcomeResolution resolution(const QStringList &operationIds, const QString &stem, Shows shows);

    // A money move that may wait among these operations for its signatures, as the list shows one: its source
    // account, amount and type of operation (PendingOperationWrapper's), and the payee's name and the description
    // where the move gives them (the list names no destination).
    struct Move
    {
        QString sourceAccountId;
        Decimal amount;
        QString operationType;
        QString payee = {};
        QString description = {};
    };
    // How a lost answer of such a move is learned from this list: done when an operation like it was created since
    // the move was sent (OutcomeResolution::madeSince). One like it but of another type created since then may be
    // it too (a type read otherwise), and nobody can tell. Its NotDone text is never told: the check of where the
    // move would show once run tells that one.
    static OutcomeResolution awaitingSignatures(const Move &move, const QString &stem);
};
