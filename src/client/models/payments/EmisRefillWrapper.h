#pragma once

#include "client/core/BaseWrapper.h"

// One refill option of an EMIS entity.
class EmisRefillWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;
    // "<description> - <amount>" for a FIXED refill, otherwise the description alone.
    QString description() const;

    QString type;
    QString amount;
    QString refillDescription;
    QString refillCode;
    // Not filled by parsing.
    QString minAmount;
    QString maxAmount;
    QString currency;

private:
    template <class Object>
    void read(const Object &object);
};
