#pragma once

#include <memory>

class BeneficiaryWrapper;

// Told by the beneficiary chooser of the beneficiary the customer picked.
class AddBeneficiaryDelegate
{
public:
    virtual ~AddBeneficiaryDelegate() = default;

    virtual void didSelectBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary) = 0;
};
