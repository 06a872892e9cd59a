/*
 * Reads one field of a movement as a type, a value and an identifier.
 */
#include "client/models/accounts/MovementDetailWrapper.h"

void MovementDetailWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void MovementDetailWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void MovementDetailWrapper::read(const Object &object)
{
    type = text(object, QStringLiteral("type"));
    value = text(object, QStringLiteral("value"));
    // The key is "id", the member movementId.
    movementId = text(object, QStringLiteral("id"));
}
