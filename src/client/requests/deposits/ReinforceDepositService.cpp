#include "client/requests/deposits/ReinforceDepositService.h"

#include "client/core/ResultModels.h"
#include "client/models/deposits/AccountProduct.h"
#include "client/models/deposits/ReinforceDepositResultWrapper.h"
#include "client/requests/deposits/PortfolioDepositsService.h"
#include "platform/Decimal.h"

namespace {

// The portfolio's balance of the deposit tells it against the balance the reinforcement was sent with: that
// balance plus the amount is done, that balance alone is not; any other (the deposit moved otherwise, or is not
// listed) tells nothing.
OutcomeResolution reinforcementResolution(const QString &depositId, const Decimal &balance, const Decimal &amount)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Deposit.Reinforce"));
    resolution.load = [] { return std::make_shared<PortfolioDepositsService>(); };
    resolution.isDone = [depositId, balance, amount](const QVariant &loaded) -> std::optional<bool> {
        for (const auto &deposit : ResultModels::listOf<AccountProduct>(loaded)) {
            // A zero amount leaves the balance as it was, done or not.
            if (deposit->accountId != depositId || amount.isZero())
                continue;
            if (deposit->balance == balance + amount)
                return true;
            if (deposit->balance == balance)
                return false;
            break;
        }
        return std::nullopt;
    };
    return resolution;
}

} // namespace

ReinforceDepositService::ReinforceDepositService(const QString &sourceAccId, const Decimal &amount,
                                                 const QString &destinationAccount, const Decimal &balance,
                                                 const QString &productCode, const QString &subProuctCode,
                                                 const QString &currency, int numberOfDays)
    : Service({.method = POST,
               .path = QStringLiteral("terms/chargedp"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<ReinforceDepositResultWrapper>(),
               .unsafeToRepeat = true,
               .resolution = reinforcementResolution(destinationAccount, balance, amount)})
{
    setBodyField(QStringLiteral("originAccountId"), sourceAccId);
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("destinationAccountId"), destinationAccount);
    setBodyField(QStringLiteral("balance"), balance, Required);
    setBodyField(QStringLiteral("productCode"), productCode, Required);
    setBodyField(QStringLiteral("subProductCode"), subProuctCode, Required);
    setBodyField(QStringLiteral("currency"), currency, Required);
    // A JSON number, 0 included.
    setBodyField(QStringLiteral("numberOfDays"), numberOfDays, Always);
}
