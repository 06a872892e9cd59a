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
};
