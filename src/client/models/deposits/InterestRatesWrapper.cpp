/*
 * Reads the rate table, turning each row into a RateWrapper.
 */
#include "client/models/deposits/InterestRatesWrapper.h"

#include "client/models/deposits/RateWrapper.h"

void InterestRatesWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void InterestRatesWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void InterestRatesWrapper::read(const Object &object)
{
    // parseArray() builds RateWrapper objects, so the full type must be included above.
    rates = parseArray<RateWrapper>(object.value(QStringLiteral("rates")));
    hasMore = boolean(object, QStringLiteral("hasMore"));
}
