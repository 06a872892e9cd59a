#pragma once

#include "client/core/BaseWrapper.h"

class EmisValueWrapper;

// The values of one EMIS special-service product, with the limits of a free amount.
class EmisProductValuesWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString minAmount;
    QString maxAmount;
    QString currency;
    QList<std::shared_ptr<EmisValueWrapper>> values;

private:
    template <class Object>
    void read(const Object &object);
};
