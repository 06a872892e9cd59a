#pragma once

#include "client/core/Service.h"

// The bank's branches, a list of BankBranchWrapper: all of them, or one page.
class BranchListService : public Service
{
public:
    BranchListService();
    BranchListService(int pageSize, int pageNumber);
};
