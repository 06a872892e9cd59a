#pragma once

#include "client/core/Service.h"

// An operation's receipt as PDF bytes.
class OperationRecipeService : public Service
{
public:
    explicit OperationRecipeService(const QString &operationId);
};
