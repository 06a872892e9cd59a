#pragma once

#include "client/core/Service.h"

// The customer's beneficiaries in the server's order, a list of BeneficiaryWrapper.
class ListBeneficiaries : public Service
{
public:
    ListBeneficiaries();
};
