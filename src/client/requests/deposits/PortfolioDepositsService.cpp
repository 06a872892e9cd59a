/*
 * Lists the customer's term deposits and uses that same list to settle lost answers of changes to
 * a deposit's balance. A service that moves money takes its identity from balanceChangeIdentity
 * and its resolution from balanceChange. The two work as a pair: the first stores the deposit and
 * amount that the second compares with the reloaded list.
 */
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

ChangeIdentity PortfolioDepositsService::balanceChangeIdentity(const QString &depositId, const Decimal &amount)
{
    // Both names are repeated as literals in balanceChange and must stay equal to those there.
    return ChangeIdentity().account(QStringLiteral("deposit"), depositId).amount(QStringLiteral("amount"), amount);
}

OutcomeResolution PortfolioDepositsService::balanceChange(const Decimal &before, bool takes, const QString &stem)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(stem, true);
    resolution.load = [](const OutcomeResolution::Sending &) { return std::make_shared<PortfolioDepositsService>(); };
    // The balance and direction are captured by value, since the lookup may run after the caller's
    // own values are gone.
    resolution.isDone = [before, takes](const QVariant &loaded,
                                        const OutcomeResolution::Sending &sent) -> std::optional<bool> {
        const ChangeIdentity &change = sent.identity;
        const QString amount = QStringLiteral("amount");
        // A change of nothing leaves the balance as it was, made or not.
        if (change.agrees(amount, QStringLiteral("0")))
            return std::nullopt;
        for (const auto &deposit : ResultModels::listOf<AccountProduct>(loaded)) {
            if (!change.agrees(QStringLiteral("deposit"), deposit->accountId))
                continue;
            // The subtraction is turned so that an expected move comes out positive: taking 200
            // from 500 leaves 300, and 500 - 300 is 200; adding 200 gives 700, and 700 - 500 is
            // 200.
            const Decimal moved = takes ? before - deposit->balance : deposit->balance - before;
            if (change.agrees(amount, moved.toString()))
                return true;
            if (deposit->balance == before)
                return false;
            // The deposit was found but its balance fits neither case, so the search ends without
            // an answer.
            break;
        }
        return std::nullopt;
    };
    return resolution;
}
