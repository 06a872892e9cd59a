/*
 * Asks for the financial plan with the account as a required query field, and reads the plan at
 * "data.financialPlan".
 */
#include "client/requests/accounts/FinancialPlanService.h"

#include "client/models/dashboard/FinancialPlanWrapper.h"

FinancialPlanService::FinancialPlanService(const QString &accountId)
    : Service({.path = QStringLiteral("financial/plan"),
               .token = true,
               .keyPath = QStringLiteral("data.financialPlan"),
               .model = modelClass<FinancialPlanWrapper>()})
{
    setQueryField(QStringLiteral("accountId"), accountId, Required);
}
