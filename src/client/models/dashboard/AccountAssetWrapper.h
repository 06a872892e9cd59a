#pragma once

#include "client/core/BaseWrapper.h"

class AssetWrapper;

// One account's share of the integrated position: its amount in its own currency and converted.
class AccountAssetWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // The converted amount as a double, 0.0 without one. Display-only and read by nothing: the chart draws
    // converted itself.
    double value() const;
    // "*" and the account number without its first 8 characters when it has 10 or more; else the number.
    QString labelText() const;

    QString name;
    QString accountNumber;
    QString accountType;
    std::shared_ptr<AssetWrapper> original;
    std::shared_ptr<AssetWrapper> converted;
    QString accountDescription;
    QString errorCode;
    QString errorMessage;

private:
    template <class Object>
    void read(const Object &object);
};
