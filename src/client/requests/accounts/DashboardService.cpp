/*
 * Asks for the fixed path "home" and has the reply's "data" parsed as a DashboardWrapper.
 */
#include "client/requests/accounts/DashboardService.h"

#include "client/models/dashboard/DashboardWrapper.h"

DashboardService::DashboardService()
    : Service({.path = QStringLiteral("home"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<DashboardWrapper>()})
{
}
