/*
 * Reads the position in one currency: three totals as single assets, then the accounts with assets
 * and those with debts. Both lists use the same account wrapper, so only the list tells an asset
 * from a debt.
 */
#include "client/models/dashboard/IntegratedPositionWrapper.h"

#include "client/models/accounts/AssetWrapper.h"
#include "client/models/dashboard/AccountAssetWrapper.h"

void IntegratedPositionWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void IntegratedPositionWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void IntegratedPositionWrapper::read(const Object &object)
{
    // The totals come from the reply and are not computed from the account lists.
    totalDebt = parse<AssetWrapper>(object.value(QStringLiteral("totalDebt")));
    totalAssets = parse<AssetWrapper>(object.value(QStringLiteral("totalAssets")));
    totalAssetsCurrentAccounts = parse<AssetWrapper>(object.value(QStringLiteral("totalAssetsCurrentAccounts")));
    currency = text(object, QStringLiteral("currency"));
    accountAssets = listOrObject<AccountAssetWrapper>(object, QStringLiteral("accountsAssets"));
    accountDebts = listOrObject<AccountAssetWrapper>(object, QStringLiteral("accountsDebt"));
}
