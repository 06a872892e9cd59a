/*
 * Reads a page of movements together with the two cursor parts and the flag for further pages.
 */
#include "client/models/accounts/AccountMovementsWrapper.h"

#include "client/models/accounts/MovementWrapper.h"

void AccountMovementsWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void AccountMovementsWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void AccountMovementsWrapper::read(const Object &object)
{
    // Each entry becomes a MovementWrapper, which also holds cursor parts of its own.
    movements = listOrObject<MovementWrapper>(object, QStringLiteral("movements"));
    releaseDatePosition = text(object, QStringLiteral("releaseDatePosition"));
    orderNumberPosition = text(object, QStringLiteral("orderNumberPosition"));
    hasMore = boolean(object, QStringLiteral("hasMore"));
}
