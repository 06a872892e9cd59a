#include "client/models/accounts/MovementDetailWrapper.h"

void MovementDetailWrapper::parseObject(const QJsonObject &object)
{
    type = text(object, QStringLiteral("type"));
    value = text(object, QStringLiteral("value"));
    movementId = text(object, QStringLiteral("id"));
}
