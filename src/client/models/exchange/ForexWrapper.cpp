/*
 * Reads a currency's rates as text and converts amounts with them. A unit price is worked out on
 * the first request, kept in an optional, and then used by the matching conversion method. A
 * setter fills the same optional, so a price set by hand takes the place of the one from the text.
 */
#include "client/models/exchange/ForexWrapper.h"

namespace {

// Every quotient and product keeps 38 significant digits, a tie going away from zero.
constexpr Decimal::Rounding unitRounding = Decimal::Rounding::HalfUp;

} // namespace

void ForexWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ForexWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ForexWrapper::read(const Object &object)
{
    // Parse before asking for a price: read() does not clear prices already kept.
    currency = text(object, QStringLiteral("currency"));
    sellValue = text(object, QStringLiteral("sellValue"));
    buyValue = text(object, QStringLiteral("buyValue"));
    lastUpdateDate = date(object, QStringLiteral("lastUpdateDate"));
    type = text(object, QStringLiteral("type"));
    currencyDescription = text(object, QStringLiteral("description"));
}

Decimal ForexWrapper::buySingleUnitPrice() const
{
    if (!m_buySingleUnitPrice) {
        const Decimal rate = Decimal::fromString(buyValue);
        // Testing for NaN and zero first keeps the division off a bad divisor. A buyValue of
        // "1.25" gives 1 / 1.25 = 0.8.
        m_buySingleUnitPrice = rate.isNaN() || rate.isZero() ? Decimal() : Decimal(1).divide(rate, unitRounding);
    }
    return *m_buySingleUnitPrice;
}

void ForexWrapper::setBuySingleUnitPrice(const Decimal &price)
{
    m_buySingleUnitPrice = price;
}

Decimal ForexWrapper::sellSingleUnitPrice() const
{
    if (!m_sellSingleUnitPrice)
        m_sellSingleUnitPrice = Decimal::fromString(sellValue);
    return *m_sellSingleUnitPrice;
}

void ForexWrapper::setSellSingleUnitPrice(const Decimal &price)
{
    m_sellSingleUnitPrice = price;
}

Decimal ForexWrapper::buyCurrencyUnitsForValue(const Decimal &value) const
{
    // With a buyValue of "1.25", a value of 100 gives 100 × 0.8 = 80.
    return value.multiply(buySingleUnitPrice(), unitRounding);
}

Decimal ForexWrapper::sellCurrencyUnitsForValue(const Decimal &value) const
{
    // With a sellValue of "1.25", a value of 100 gives 125.
    return value.multiply(sellSingleUnitPrice(), unitRounding);
}
