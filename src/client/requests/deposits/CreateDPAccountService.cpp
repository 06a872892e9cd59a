#include "client/requests/deposits/CreateDPAccountService.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/deposits/AccountProduct.h"
#include "client/requests/deposits/PortfolioDepositsService.h"
#include "platform/Decimal.h"

namespace {

// The portfolio's deposits of the sub-product holding the amount are this one when the bank dated them from the
// moment it was sent; an earlier one of the same terms is dated before. A company's deposit may wait for its
// signatures, which the portfolio does not show.
OutcomeResolution openingResolution(const Decimal &amount, const QString &productCode, const QString &subProductCode)
{
    return OutcomeResolution::creation<PortfolioDepositsService, AccountProduct>(
        QStringLiteral("Deposit.Create"),
        [amount, productCode, subProductCode](const AccountProduct &deposit) {
            return deposit.productId == productCode && deposit.subProductId == subProductCode
                && deposit.balance == amount;
        },
        true);
}

} // namespace

CreateDPAccountService::CreateDPAccountService(const QString &sourceAccId, const Decimal &amount, int duration,
                                               const QString &productCode, const QString &subProductCode)
    : Service({.method = POST,
               .path = QStringLiteral("terms/createDp"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<BankAccountWrapper>(),
               .unsafeToRepeat = true,
               .resolution = openingResolution(amount, productCode, subProductCode)})
{
    setBodyField(QStringLiteral("accountId"), sourceAccId);
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("duration"), duration);
    setBodyField(QStringLiteral("productCode"), productCode);
    setBodyField(QStringLiteral("subProductCode"), subProductCode);
}
