/*
 * Takes no input: the path is fixed, and the object at the reply's "data" is parsed as an
 * IntegratedPositionWrapper.
 */
#include "client/requests/accounts/AccountIntegratedPositionService.h"

#include "client/models/dashboard/IntegratedPositionWrapper.h"

AccountIntegratedPositionService::AccountIntegratedPositionService()
    : Service({.path = QStringLiteral("accounts/integratedPosition"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<IntegratedPositionWrapper>()})
{
}
