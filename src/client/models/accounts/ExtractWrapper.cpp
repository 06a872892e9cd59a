#include "client/models/accounts/ExtractWrapper.h"

void ExtractWrapper::parseObject(const QJsonObject &object)
{
    fileName = text(object, QStringLiteral("fileName"));
    number = text(object, QStringLiteral("number"));
    emissionDate = date(object, QStringLiteral("emissionDate"));
}
