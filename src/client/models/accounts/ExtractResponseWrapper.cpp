#include "client/models/accounts/ExtractResponseWrapper.h"

#include "client/models/accounts/ExtractWrapper.h"

void ExtractResponseWrapper::parseObject(const QJsonObject &object)
{
    externalId = text(object, QStringLiteral("externalId"));
    extracts = listOrObject<ExtractWrapper>(object, QStringLiteral("extracts"));
}
