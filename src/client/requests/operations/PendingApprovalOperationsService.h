#pragma once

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

    // The names the move's identity gives the fields this list states, as its request declares them (its
    // IdentityField); a move that declares no payee or description leaves those empty.
    struct StatedNames
    {
        QString account;
        QString amount;
        QString payee{};
        QString description{};
    };

    // How a lost answer of a money move that may wait among these operations for its signatures is learned from
    // this list, by the move's identity (OutcomeResolution::Sending::identity): done when an operation that is the
    // move (ChangeIdentity::Same: of its source account, amount, payee and description, and of its type,
    // PendingOperationWrapper's) was created since the move was sent (OutcomeResolution::madeSince). One that may be
    // it (one that agrees on all the list states where the move declares a field the list never names, as a
    // transfer's destination or a payment's operator, or one like it of another type: a type read otherwise) created
    // since then leaves it that nobody can tell. Its NotDone text is never told: the check of where the move would
    // show once run tells that one.
    static OutcomeResolution awaitingSignatures(const QString &operationType, const QString &stem,
                                                const StatedNames &names);
};
