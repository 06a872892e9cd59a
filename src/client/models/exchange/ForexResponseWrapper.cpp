/*
 * Reads a currency-purchase simulation: the currencies and totals as text, then four nested views,
 * each parsed by ForexViewWrapper.
 */
#include "client/models/exchange/ForexResponseWrapper.h"

#include "client/models/exchange/ForexViewWrapper.h"

void ForexResponseWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ForexResponseWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ForexResponseWrapper::read(const Object &object)
{
    // The key is matched as spelt, so adding the second "m" would look up a different field.
    comission = text(object, QStringLiteral("comission"));
    destinationCurrency = text(object, QStringLiteral("destinationCurrency"));
    originCurrency = text(object, QStringLiteral("originCurrency"));
    originValue = text(object, QStringLiteral("originValue"));
    totalOperationValue = text(object, QStringLiteral("totalOperationValue"));
    // The four views share one type, so swapping a sell key with a buy key would still compile and
    // show the wrong leg.
    sellBanknoteExchangeView = parse<ForexViewWrapper>(object.value(QStringLiteral("sellBanknoteExchangeView")));
    sellCurrencyExchangeView = parse<ForexViewWrapper>(object.value(QStringLiteral("sellCurrencyExchangeView")));
    buyBanknoteExchangeView = parse<ForexViewWrapper>(object.value(QStringLiteral("buyBanknoteExchangeView")));
    buyCurrencyExchangeView = parse<ForexViewWrapper>(object.value(QStringLiteral("buyCurrencyExchangeView")));
}
