#pragma once

#include "client/core/BaseWrapper.h"

class AccountAssetWrapper;
class AssetWrapper;

// The customer's assets and debts in one currency, in total and per account.
class IntegratedPositionWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    std::shared_ptr<AssetWrapper> totalDebt;
    std::shared_ptr<AssetWrapper> totalAssets;
    std::shared_ptr<AssetWrapper> totalAssetsCurrentAccounts;
    QString currency;
    QList<std::shared_ptr<AccountAssetWrapper>> accountAssets;
    QList<std::shared_ptr<AccountAssetWrapper>> accountDebts;

private:
    template <class Object>
    void read(const Object &object);
};
