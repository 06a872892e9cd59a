#include "client/models/exchange/ForexViewWrapper.h"

void ForexViewWrapper::parseObject(const QJsonObject &object)
{
    convertedValue = text(object, QStringLiteral("convertedValue"));
    exchangeType = text(object, QStringLiteral("exchangeType"));
    finalExchange = text(object, QStringLiteral("finalExchange"));
    intermediateValue = text(object, QStringLiteral("intermediateValue"));
}
