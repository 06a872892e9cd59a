#pragma once

#include <memory>

class PendingOperationContentCell;
class PendingOperationGroupWrapper;
class PendingOperationWrapper;

// The approvals list's part in a group's body: the customer flips an operation's selection, which the list's
// selection records, or asks for an operation's detail.
class PendingOperationContentCellDelegate
{
public:
    virtual ~PendingOperationContentCellDelegate() = default;

    virtual void didChangeSelectionForGroup(PendingOperationContentCell *cell,
                                            const std::shared_ptr<PendingOperationGroupWrapper> &group,
                                            const std::shared_ptr<PendingOperationWrapper> &operation) = 0;
    virtual void requestDetailForGroup(PendingOperationContentCell *cell,
                                       const std::shared_ptr<PendingOperationGroupWrapper> &group,
                                       const std::shared_ptr<PendingOperationWrapper> &operation) = 0;
};
