#include "client/models/exchange/ForexTableWrapper.h"

#include "client/models/exchange/ForexWrapper.h"

void ForexTableWrapper::parseObject(const QJsonObject &object)
{
    originCurrency = text(object, QStringLiteral("originCurrency"));
    originCurrencyDescription = text(object, QStringLiteral("originCurrencyDescription"));
    lastUpdateDate = date(object, QStringLiteral("lastUpdateDate"));
    items = parseArray<ForexWrapper>(object.value(QStringLiteral("exchangeTableEntryViewList")));
}
