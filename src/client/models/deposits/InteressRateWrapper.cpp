/*
 * Loads an interest band through one template shared by both input forms, and formats its duration
 * range for display.
 */
#include "client/models/deposits/InteressRateWrapper.h"

void InteressRateWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void InteressRateWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void InteressRateWrapper::read(const Object &object)
{
    minimumAmount = text(object, QStringLiteral("minValue"));
    maximumAmount = text(object, QStringLiteral("maxValue"));
    interessRate = number(object, QStringLiteral("interessRate"));
    minimumDuration = integer(object, QStringLiteral("minDuration"));
    maximumDuration = integer(object, QStringLiteral("maxDuration"));
}

bool InteressRateWrapper::intervalDateAvailable() const
{
    // Equal bounds count as one duration, and so do the 0 and 0 of a band not yet parsed.
    return minimumDuration != maximumDuration;
}

QString InteressRateWrapper::intervalDate() const
{
    // The bounds are printed in stored order without sorting: 0 and 90 give "0 - 90".
    if (intervalDateAvailable())
        return QStringLiteral("%1 - %2").arg(minimumDuration).arg(maximumDuration);
    return QString::number(maximumDuration);
}
