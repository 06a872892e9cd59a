#pragma once

#include "client/core/Service.h"

// The tree of payment operators: its roots, a list of PaymentOperatorWrapper.
class OperatorListService : public Service
{
public:
    OperatorListService();
};
