#pragma once

#include "client/core/Service.h"

// Checks a MultiChoice card number with a provider: the whole reply, whose "data.validClient" says
// whether it is valid. The operator is taken but not sent.
class IBMChoiceValidateUserService : public Service
{
public:
    IBMChoiceValidateUserService(const QString &operatorId, const QString &businessUnit, const QString &clientNumber);
};
