/*
 * Reads one rate row, whose two amount bounds are nested objects parsed by TermsAssetWrapper.
 */
#include "client/models/deposits/RateWrapper.h"

#include "client/models/deposits/TermsAssetWrapper.h"

void RateWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void RateWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void RateWrapper::read(const Object &object)
{
    minimum = parse<TermsAssetWrapper>(object.value(QStringLiteral("minimum")));
    maximum = parse<TermsAssetWrapper>(object.value(QStringLiteral("maximum")));
    // Unlike the whole-number durations of InteressRateWrapper, this one is kept as text.
    durationInDays = text(object, QStringLiteral("durationInDays"));
    rate = text(object, QStringLiteral("rate"));
}
