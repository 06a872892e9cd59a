#include "client/models/deposits/TermsAssetWrapper.h"

void TermsAssetWrapper::parseObject(const QJsonObject &object)
{
    value = text(object, QStringLiteral("value"));
    currency = text(object, QStringLiteral("currency"));
}
