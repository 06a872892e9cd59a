#pragma once

#include "client/core/Service.h"

// Checks an INSS reference: any success means a valid one; the whole reply.
class SAINSSValidateReferenceService : public Service
{
public:
    explicit SAINSSValidateReferenceService(const QString &referenceId);
};
