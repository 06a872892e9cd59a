#pragma once

#include "client/core/OutcomeResolution.h"

#include <QString>
#include <QVariant>
#include <memory>

class PendingOperationWrapper;

// Told by the pending operation's detail once the customer's own signature has been withdrawn (the delegate reads
// the bank's list again and gives the detail the operation as the bank holds it), or once the bank's list has told
// the outcome of a withdrawal whose answer never came.
class PendingOperationDetailDelegate
{
public:
    virtual ~PendingOperationDetailDelegate() = default;

    virtual void didRemoveSignatureForOperation(const std::shared_ptr<PendingOperationWrapper> &operation) = 0;
    // The answer of the check and the list it loaded (nothing when it failed, and the customer reads the text of
    // the key): the delegate shows the list and gives the detail the operation as the bank holds it
    // (PendingOperationDetailViewController::showPendingOperation).
    virtual void showCheckedOperations(OutcomeResolution::Answer answer, const QVariant &loaded,
                                       const QString &unconfirmedKey) = 0;
};
