/*
 * Reads one entry of the history, through one template for both JSON forms. The type and the
 * channel become nested wrappers, while the state is flattened into two text fields by dotted
 * paths.
 */
#include "client/models/operations/OperationsWrapper.h"

#include "client/models/operations/OperationTypeWrapper.h"
#include "client/models/profile/ChannelWrapper.h"

void OperationsWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void OperationsWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void OperationsWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    operationType = parse<OperationTypeWrapper>(object.value(QStringLiteral("operation")));
    // Taken from the same "operation" object that is parsed into operationType above.
    operationDescription = text(object, QStringLiteral("operation.name"));
    stateId = text(object, QStringLiteral("state.id"));
    stateDescription = text(object, QStringLiteral("state.description"));
    channel = parse<ChannelWrapper>(object.value(QStringLiteral("channel")));
    startDate = date(object, QStringLiteral("startDate"));
    endDate = date(object, QStringLiteral("endDate"));
    // The reply's key is hasReceipt; the value is kept in recipe and exposed through hasReceipt().
    recipe = boolean(object, QStringLiteral("hasReceipt"));
}
