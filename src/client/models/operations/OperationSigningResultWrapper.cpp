/*
 * Splits a signing reply into signed and failed operations, both parsed as the same type. Each
 * array sits one level down, under signedOperationView, so the lookup takes a dotted path instead
 * of calling object.value().
 */
#include "client/models/operations/OperationSigningResultWrapper.h"

#include "client/models/operations/PendingOperationWrapper.h"

void OperationSigningResultWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void OperationSigningResultWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void OperationSigningResultWrapper::read(const Object &object)
{
    sucessfulItems =
        parseArray<PendingOperationWrapper>(value(object, QStringLiteral("successfulList.signedOperationView")));
    failedItems = parseArray<PendingOperationWrapper>(value(object, QStringLiteral("failedList.signedOperationView")));
}
