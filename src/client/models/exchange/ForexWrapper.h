#pragma once

#include "client/core/BaseWrapper.h"
#include "platform/Decimal.h"

#include <optional>

// One currency's rates against the table's base currency, with the price of one unit each way.
class ForexWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // 1 ÷ buyValue; zero, with no division, when buyValue is 0 or not a number. Worked out on first use and
    // kept: a later change of buyValue leaves it as it is.
    Decimal buySingleUnitPrice() const;
    void setBuySingleUnitPrice(const Decimal &price);
    // sellValue as a number, not inverted; kept from first use as well.
    Decimal sellSingleUnitPrice() const;
    void setSellSingleUnitPrice(const Decimal &price);
    // The value times the unit price.
    Decimal buyCurrencyUnitsForValue(const Decimal &value) const;
    Decimal sellCurrencyUnitsForValue(const Decimal &value) const;

    QString currency;
    QString sellValue; // decimal text
    QString buyValue;  // decimal text
    QDateTime lastUpdateDate;
    QString type; // "1" for the rows the exchange screen lists
    QString currencyDescription;

private:
    template <class Object>
    void read(const Object &object);

    mutable std::optional<Decimal> m_buySingleUnitPrice;
    mutable std::optional<Decimal> m_sellSingleUnitPrice;
};
