/*
 * Adds the rows for three GET requests without a body: home, integrated position and financial
 * plan.
 */
#include "../CatalogueRows.h"

#include "client/requests/accounts/AccountIntegratedPositionService.h"
#include "client/requests/accounts/DashboardService.h"
#include "client/requests/accounts/FinancialPlanService.h"

void CatalogueRows::addDashboardRows()
{
    QTest::newRow("DashboardService") << int(LoggedIn) << make<DashboardService>() << "GET home" << withToken << "";
    // This row runs with CompanyLoggedIn, unlike its neighbours.
    QTest::newRow("AccountIntegratedPositionService")
        << int(CompanyLoggedIn) << make<AccountIntegratedPositionService>() << "GET accounts/integratedPosition"
        << withToken << "";
    // The account goes before withToken because accountId sorts ahead of appVersion.
    QTest::newRow("FinancialPlanService")
        << int(LoggedIn) << make<FinancialPlanService>(QStringLiteral("A1004")) << "GET financial/plan"
        << QStringLiteral("accountId=A1004&") + withToken << "";
}
