/*
 * Reads the list of operations awaiting signature and the default account weight that comes beside
 * it. Both JSON forms go through the same template, so they give equal fields.
 */
#include "client/models/operations/PendingOperationResponse.h"

#include "client/models/operations/PendingOperationWrapper.h"

void PendingOperationResponse::parseObject(const QJsonObject &object)
{
    read(object);
}

void PendingOperationResponse::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void PendingOperationResponse::read(const Object &object)
{
    defaultAccountWeight = integer(object, QStringLiteral("defaultAccountWeight"));
    list = parseArray<PendingOperationWrapper>(object.value(QStringLiteral("list")));
}
