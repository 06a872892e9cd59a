#pragma once

#include "client/core/ChangeIdentity.h"
#include "client/core/OutcomeResolution.h"
#include "client/core/Service.h"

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

    // How a lost answer of a money move that may wait among these operations for its signatures is learned from
    // this list: done when an operation like it was created since the move was sent (OutcomeResolution::madeSince).
    // Like it: of the move's identity, as the list shows one (its "account", "amount", and its "payee" and
    // "description" where the move declares them; the list names no destination). One like it but of another type
    // (PendingOperationWrapper's) created since then may be it too (a type read otherwise), and nobody can tell. Its
    // NotDone text is never told: the check of where the move would show once run tells that one. Found, the screen
    // is handed the newest operation like it of its type.
    static OutcomeResolution awaitingSignatures(const ChangeIdentity &move, const QString &operationType,
                                                const QString &stem);
};
