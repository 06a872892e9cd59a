#pragma once

#include "client/core/Service.h"

// The MultiChoice packages of one provider, a list of IBMChoicePackageWrapper. The operator is taken but
// not sent: the provider names the packages.
class IBMChoicePackageListService : public Service
{
public:
    IBMChoicePackageListService(const QString &operatorId, const QString &provider);
};
