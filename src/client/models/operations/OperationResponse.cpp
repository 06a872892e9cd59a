/*
 * Fills one page of the history. Both parse entry points pass their object to the same read()
 * template, so either JSON form sets the same two fields.
 */
#include "client/models/operations/OperationResponse.h"

#include "client/models/operations/OperationsWrapper.h"

void OperationResponse::parseObject(const QJsonObject &object)
{
    read(object);
}

void OperationResponse::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void OperationResponse::read(const Object &object)
{
    operations = parseArray<OperationsWrapper>(object.value(QStringLiteral("customerOperations")));
    more = boolean(object, QStringLiteral("hasMore"));
}
