/*
 * Reads a page of movements: the list, the position pair and the flag for further pages. A single
 * movement sent as an object also becomes a list.
 */
#include "client/models/cards/CardMovementsWrapper.h"

#include "client/models/cards/CardMovementWrapper.h"

void CardMovementsWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CardMovementsWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CardMovementsWrapper::read(const Object &object)
{
    cardMovements = listOrObject<CardMovementWrapper>(object, QStringLiteral("cardMovements"));
    // These two belong together as the cursor and are kept as received.
    datePosition = text(object, QStringLiteral("datePosition"));
    orderNumberPosition = text(object, QStringLiteral("orderNumberPosition"));
    hasMore = boolean(object, QStringLiteral("hasMore"));
}
