#pragma once

#include <memory>

class PendingOperationWrapper;

#include <QString>

// Told by the pending operation's detail once the customer's own signature has been withdrawn, or when the
// withdrawal's answer never came.
class PendingOperationDetailDelegate
{
public:
    virtual ~PendingOperationDetailDelegate() = default;

    virtual void didRemoveSignatureForOperation(const std::shared_ptr<PendingOperationWrapper> &operation) = 0;
    // The withdrawal may have been made: the delegate loads what the bank holds and gives the detail the
    // operation as it is now (PendingOperationDetailViewController::showPendingOperation).
    virtual void reloadOperation(const QString &operationId) = 0;
};
