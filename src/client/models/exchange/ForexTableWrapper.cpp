/*
 * Reads the exchange table's header fields and turns its entries into ForexWrapper rows.
 */
#include "client/models/exchange/ForexTableWrapper.h"

#include "client/models/exchange/ForexWrapper.h"

void ForexTableWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ForexTableWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ForexTableWrapper::read(const Object &object)
{
    originCurrency = text(object, QStringLiteral("originCurrency"));
    originCurrencyDescription = text(object, QStringLiteral("originCurrencyDescription"));
    // This date belongs to the whole table; each row reads a lastUpdateDate of its own.
    lastUpdateDate = date(object, QStringLiteral("lastUpdateDate"));
    items = parseArray<ForexWrapper>(object.value(QStringLiteral("exchangeTableEntryViewList")));
}
