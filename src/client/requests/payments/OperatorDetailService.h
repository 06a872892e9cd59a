/*
 * A lookup of a single payment operator by its identifier.
 */
#pragma once

#include "client/core/Service.h"

// One payment operator.
class OperatorDetailService : public Service
{
public:
    explicit OperatorDetailService(const QString &operatorId);
};
