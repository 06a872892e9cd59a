#pragma once

#include <memory>

class BankBranchWrapper;

// Hears the branch the customer chose in the branch picker.
class BranchesDelegate
{
public:
    virtual ~BranchesDelegate() = default;

    virtual void didSelectBranch(const std::shared_ptr<BankBranchWrapper> &branch) = 0;
};
