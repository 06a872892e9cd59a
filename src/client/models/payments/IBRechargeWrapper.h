#pragma once

#include "client/core/BaseWrapper.h"

// One Interbancos recharge voucher.
class IBRechargeWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;
    QString description() const { return voucherDescription; }

    // The payments cell that shows an option, by class name (the payments screens map the name to a cell maker,
    // so that this layer names no view), and the identifier it is registered under.
    static QString detailCellClass() { return QStringLiteral("RechargeDescriptionCell"); }
    static QString detailCellIdentifier() { return QStringLiteral("cell-recharge"); }

    QString reference;
    QString amount;
    QString voucherDescription;

private:
    template <class Object>
    void read(const Object &object);
};
