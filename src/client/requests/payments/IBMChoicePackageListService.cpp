/*
 * Fetches a provider's packages from the nested "data.packagesList"; the first parameter stays
 * unnamed in the definition because its value is not read.
 */
#include "client/requests/payments/IBMChoicePackageListService.h"

#include "client/models/payments/IBMChoicePackageWrapper.h"

IBMChoicePackageListService::IBMChoicePackageListService(const QString & /*operatorId*/, const QString &provider)
    : Service({.path = path(u"payments/interbancos/multichoice/service/%1", provider),
               .token = true,
               .keyPath = QStringLiteral("data.packagesList"),
               .model = modelClass<IBMChoicePackageWrapper>()})
{
}
