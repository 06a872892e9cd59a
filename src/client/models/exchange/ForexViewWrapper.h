#pragma once

#include "client/core/BaseWrapper.h"

// One leg of a currency-purchase simulation: banknotes or currency, bought or sold. Amounts are decimal text.
class ForexViewWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString convertedValue;
    QString exchangeType;
    QString finalExchange;
    QString intermediateValue;

private:
    template <class Object>
    void read(const Object &object);
};
