/*
 * Reads one leg of the simulation, with its values copied as text and nothing recalculated from
 * them.
 */
#include "client/models/exchange/ForexViewWrapper.h"

void ForexViewWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ForexViewWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ForexViewWrapper::read(const Object &object)
{
    convertedValue = text(object, QStringLiteral("convertedValue"));
    exchangeType = text(object, QStringLiteral("exchangeType"));
    finalExchange = text(object, QStringLiteral("finalExchange"));
    intermediateValue = text(object, QStringLiteral("intermediateValue"));
}
