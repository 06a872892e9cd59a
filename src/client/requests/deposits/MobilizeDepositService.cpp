/*
 * Posts a move of money out of a deposit and relies on PortfolioDepositsService to settle a lost
 * answer. With 500 before and 200 moved, a portfolio balance of 300 means done and 500 means not
 * done.
 */
#include "client/requests/deposits/MobilizeDepositService.h"

#include "client/models/deposits/MobilizeDepositResponse.h"
#include "client/requests/deposits/PortfolioDepositsService.h"

MobilizeDepositService::MobilizeDepositService(const QString &sourceAccId, const QString &targetAccountId,
                                               const Decimal &amount, const Decimal &depositBalance)
    : Service({.method = POST,
               .path = QStringLiteral("terms/mobdp"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<MobilizeDepositResponse>(),
               .unsafeToRepeat = true,
               .resolution =
                   PortfolioDepositsService::balanceChange(depositBalance, true, QStringLiteral("Deposit.Mobilise")),
               // The balance known before is not: a repeat after the accounts' reload knows another.
               .identity = PortfolioDepositsService::balanceChangeIdentity(sourceAccId, amount),
               .changeName = QStringLiteral("Mobilisation")})
{
    // The source is the deposit, so the identity above must hold this same account: the lookup
    // finds the deposit by it.
    setBodyField(QStringLiteral("originAccountId"), sourceAccId);
    setBodyField(QStringLiteral("destinationAccountId"), targetAccountId);
    setBodyField(QStringLiteral("amount"), amount);
}
