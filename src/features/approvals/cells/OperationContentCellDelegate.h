#pragma once

#include <memory>

class PendingOperationWrapper;

// Told when an operation card's detail button is pressed.
class OperationContentCellDelegate
{
public:
    virtual ~OperationContentCellDelegate() = default;

    virtual void requestDetailForOperation(const std::shared_ptr<PendingOperationWrapper> &operation) = 0;
};
