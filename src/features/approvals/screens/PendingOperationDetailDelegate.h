#pragma once

#include <memory>

class PendingOperationWrapper;

// Told by the pending operation's detail once the customer's own signature has been withdrawn.
class PendingOperationDetailDelegate
{
public:
    virtual ~PendingOperationDetailDelegate() = default;

    virtual void didRemoveSignatureForOperation(const std::shared_ptr<PendingOperationWrapper> &operation) = 0;
};
