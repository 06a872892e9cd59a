#pragma once

#include "client/core/Service.h"

// The values of one EMIS special-service product.
class EmisSpecialValueListService : public Service
{
public:
    EmisSpecialValueListService(const QString &entityId, const QString &productId);
};
