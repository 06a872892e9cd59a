#include "client/models/deposits/InteressRateWrapper.h"

#include "platform/NullAdditions.h"

void InteressRateWrapper::parseObject(const QJsonObject &object)
{
    minimumAmount = text(object, QStringLiteral("minValue"));
    maximumAmount = text(object, QStringLiteral("maxValue"));
    interessRate = NullAdditions::doubleValue(value(object, QStringLiteral("interessRate")));
    minimumDuration = integer(object, QStringLiteral("minDuration"));
    maximumDuration = integer(object, QStringLiteral("maxDuration"));
}

bool InteressRateWrapper::intervalDateAvailable() const
{
    return minimumDuration != maximumDuration;
}

QString InteressRateWrapper::intervalDate() const
{
    if (intervalDateAvailable())
        return QStringLiteral("%1 - %2").arg(minimumDuration).arg(maximumDuration);
    return QString::number(maximumDuration);
}
