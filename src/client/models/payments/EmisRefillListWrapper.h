#pragma once

#include "client/core/BaseWrapper.h"

class EmisRefillWrapper;

// The refill options of an EMIS entity, with the limits of a free amount.
class EmisRefillListWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString minAmount;
    QString maxAmount;
    QString currency;
    QList<std::shared_ptr<EmisRefillWrapper>> values;

private:
    template <class Object>
    void read(const Object &object);
};
