/*
 * Reads an operation type from "type" and its transfers from "entries". Both parse overrides hand
 * over to one template, so the two object kinds follow the same rules and a new field is added
 * once.
 */
#include "client/models/transfers/TransfersHistoryWrapper.h"

#include "client/models/operations/OperationTypeWrapper.h"
#include "client/models/transfers/TransferWrapper.h"

void TransfersHistoryWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void TransfersHistoryWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void TransfersHistoryWrapper::read(const Object &object)
{
    type = parse<OperationTypeWrapper>(object.value(QStringLiteral("type")));
    entries = parseArray<TransferWrapper>(object.value(QStringLiteral("entries")));
}
