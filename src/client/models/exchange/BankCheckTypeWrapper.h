#pragma once

#include "client/core/BaseWrapper.h"

// A kind of cheque book the bank issues.
class BankCheckTypeWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier; // a whole number as text
    QString checkType;
    QString checkTypeDescription;
    QString currency;
    QString quantityBatch;
    QString priceCode;
    QString reducedDescription;
    QString expiryMonths;

private:
    template <class Object>
    void read(const Object &object);
};
