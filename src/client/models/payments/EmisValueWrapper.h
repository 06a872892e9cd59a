#pragma once

#include "client/core/BaseWrapper.h"

// One value of an EMIS special-service product.
class EmisValueWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;
    QString description() const { return amountDescription; }

    QString type;
    QString amount;
    QString amountDescription;
    QString valueCode;
    // Not filled by parsing.
    QString minAmount;
    QString maxAmount;
    QString currency;

private:
    template <class Object>
    void read(const Object &object);
};
