#pragma once

#include "client/core/BaseWrapper.h"

class ForexWrapper;

// The exchange-rate table against one base currency.
class ForexTableWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString originCurrency; // the base currency
    QString originCurrencyDescription;
    QDateTime lastUpdateDate;
    QList<std::shared_ptr<ForexWrapper>> items;

private:
    template <class Object>
    void read(const Object &object);
};
