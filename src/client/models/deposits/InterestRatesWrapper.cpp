#include "client/models/deposits/InterestRatesWrapper.h"

#include "client/models/deposits/RateWrapper.h"

void InterestRatesWrapper::parseObject(const QJsonObject &object)
{
    rates = parseArray<RateWrapper>(object.value(QStringLiteral("rates")));
    hasMore = boolean(object, QStringLiteral("hasMore"));
}
