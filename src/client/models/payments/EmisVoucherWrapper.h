#pragma once

#include "client/core/BaseWrapper.h"

// One voucher option of an EMIS entity.
class EmisVoucherWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;
    // "<units> - <amount>", as a picker shows it.
    QString description() const;

    QString amount;
    QString amountInUnits;
    QString amountInUnitsDescription;
    QString amountDescription;
    QString voucherCode;

private:
    template <class Object>
    void read(const Object &object);
};
