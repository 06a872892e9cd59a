/*
 * Posts a payment from an account into a term deposit. The destination is the deposit here, so it
 * goes into the identity, and balanceChange is told that the change adds. The balance serves
 * twice: it is sent to the server, and it is the starting point for settling a lost answer. With
 * 500 before and 200 added, a portfolio balance of 700 means done and 500 means not done.
 */
#include "client/requests/deposits/ReinforceDepositService.h"

#include "client/models/deposits/ReinforceDepositResultWrapper.h"
#include "client/requests/deposits/PortfolioDepositsService.h"
#include "platform/Decimal.h"

ReinforceDepositService::ReinforceDepositService(const QString &sourceAccId, const Decimal &amount,
                                                 const QString &destinationAccount, const Decimal &balance,
                                                 const QString &productCode, const QString &subProuctCode,
                                                 const QString &currency, int numberOfDays)
    : Service(
        {.method = POST,
         .path = QStringLiteral("terms/chargedp"),
         .token = true,
         .encoder = Json,
         .keyPath = QStringLiteral("data"),
         .model = modelClass<ReinforceDepositResultWrapper>(),
         .unsafeToRepeat = true,
         .resolution = PortfolioDepositsService::balanceChange(balance, false, QStringLiteral("Deposit.Reinforce")),
         // The balance known before is not: a repeat after the accounts' reload knows another.
         .identity = PortfolioDepositsService::balanceChangeIdentity(destinationAccount, amount),
         .changeName = QStringLiteral("Reinforcement")})
{
    setBodyField(QStringLiteral("originAccountId"), sourceAccId);
    setBodyField(QStringLiteral("amount"), amount);
    // This must be the account held in the identity, or the lookup would compare another account's
    // balance.
    setBodyField(QStringLiteral("destinationAccountId"), destinationAccount);
    // Required starts here; the accounts and the amount above are set without it.
    setBodyField(QStringLiteral("balance"), balance, Required);
    setBodyField(QStringLiteral("productCode"), productCode, Required);
    setBodyField(QStringLiteral("subProductCode"), subProuctCode, Required);
    setBodyField(QStringLiteral("currency"), currency, Required);
    // A JSON number, 0 included.
    setBodyField(QStringLiteral("numberOfDays"), numberOfDays, Always);
}
