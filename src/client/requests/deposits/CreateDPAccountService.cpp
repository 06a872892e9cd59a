#include "client/requests/deposits/CreateDPAccountService.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/deposits/AccountProduct.h"
#include "client/requests/deposits/PortfolioDepositsService.h"
#include "platform/Decimal.h"

namespace {

using OpeningField = CreateDPAccountService::IdentityField;

// What makes two openings the same, as the portfolio shows a deposit: its product, sub-product and amount.
ChangeIdentity openingIdentity(const Decimal &amount, const QString &productCode, const QString &subProductCode)
{
    return ChangeIdentity()
        .identifier(OpeningField::product, productCode)
        .identifier(OpeningField::subProduct, subProductCode)
        .amount(OpeningField::amount, amount);
}

// The portfolio's deposits like it are this one when the bank dated them from the moment it was sent; an earlier
// one of the same terms is dated before. A company's deposit may wait for its signatures, which the portfolio does
// not show.
ChangeIdentity::Likeness openingLikeness(const AccountProduct &deposit, const ChangeIdentity &opening)
{
    return opening.likeness({{OpeningField::product, {deposit.productId}},
                             {OpeningField::subProduct, {deposit.subProductId}},
                             {OpeningField::amount, {deposit.balance.toString()}}});
}

OutcomeResolution openingResolution()
{
    return OutcomeResolution::creation<PortfolioDepositsService, AccountProduct>(QStringLiteral("Deposit.Create"),
                                                                                 openingLikeness, true);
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
               .resolution = openingResolution(),
               .identity = openingIdentity(amount, productCode, subProductCode),
               .changeName = QStringLiteral("Deposit")})
{
    setBodyField(QStringLiteral("accountId"), sourceAccId);
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("duration"), duration);
    setBodyField(QStringLiteral("productCode"), productCode);
    setBodyField(QStringLiteral("subProductCode"), subProductCode);
}
