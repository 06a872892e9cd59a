#include "client/requests/deposits/PortfolioDepositsService.h"

#include "client/core/ResultModels.h"
#include "client/models/deposits/AccountProduct.h"
#include "platform/Decimal.h"

PortfolioDepositsService::PortfolioDepositsService()
    : Service({.path = QStringLiteral("terms/portfolio"),
               .token = true,
               .keyPath = QStringLiteral("data.accountWithProducts"),
               .model = modelClass<AccountProduct>()})
{
}

OutcomeResolution PortfolioDepositsService::balanceChange(const QString &depositId, const Decimal &before,
                                                          const Decimal &after, const QString &stem)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(stem, true);
    resolution.load = [](const OutcomeResolution::Sending &) { return std::make_shared<PortfolioDepositsService>(); };
    resolution.isDone = [depositId, before, after](const QVariant &loaded,
                                                   const OutcomeResolution::Sending &) -> std::optional<bool> {
        // A change of nothing leaves the balance as it was, made or not.
        if (after == before)
            return std::nullopt;
        for (const auto &deposit : ResultModels::listOf<AccountProduct>(loaded)) {
            if (deposit->accountId != depositId)
                continue;
            if (deposit->balance == after)
                return true;
            if (deposit->balance == before)
                return false;
            break;
        }
        return std::nullopt;
    };
    return resolution;
}
