/*
 * Reads a favourite from two levels of the reply: its own alias, order and dates at the top, and
 * the operation it repeats under "customerOperationView". Dotted keys reach the nested fields, up
 * to three levels deep for the operation type.
 */
#include "client/models/transfers/FavoritesWrapper.h"

#include "client/models/profile/ChannelWrapper.h"

void FavoritesWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void FavoritesWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void FavoritesWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    alias = text(object, QStringLiteral("alias"));
    customerId = text(object, QStringLiteral("customerId"));
    orderNumber = text(object, QStringLiteral("orderNumber"));
    creationDate = date(object, QStringLiteral("creationDate"));
    updateDate = date(object, QStringLiteral("updateDate"));
    // The path goes through the value helper because QJsonObject's own value() would look for one
    // key with the dot in its name.
    channel = parse<ChannelWrapper>(value(object, QStringLiteral("customerOperationView.channel")));
    opDescription = text(object, QStringLiteral("customerOperationView.description"));
    opId = text(object, QStringLiteral("customerOperationView.id"));
    opName = text(object, QStringLiteral("customerOperationView.operationType.name"));
    opTypeId = text(object, QStringLiteral("customerOperationView.operationType.id"));
    opStartDate = date(object, QStringLiteral("customerOperationView.startDate"));
    parameters = value(object, QStringLiteral("customerOperationView.parameters")).toArray();
}
