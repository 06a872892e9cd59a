#pragma once

#include "client/core/Service.h"

// Checks a JUE reference: its amount, currency, validity and payment status.
class SAJUEValidateReferenceService : public Service
{
public:
    explicit SAJUEValidateReferenceService(const QString &referenceId);
};
