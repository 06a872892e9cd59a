#include "client/models/deposits/RateWrapper.h"

#include "client/models/deposits/TermsAssetWrapper.h"

void RateWrapper::parseObject(const QJsonObject &object)
{
    minimum = parse<TermsAssetWrapper>(object.value(QStringLiteral("minimum")));
    maximum = parse<TermsAssetWrapper>(object.value(QStringLiteral("maximum")));
    durationInDays = text(object, QStringLiteral("durationInDays"));
    rate = text(object, QStringLiteral("rate"));
}
