#pragma once

#include "client/core/Service.h"

// Deletes a saved beneficiary; the result is the whole decoded reply.
class DeleteBeneficiaryService : public Service
{
public:
    explicit DeleteBeneficiaryService(const QString &identifier);
};
