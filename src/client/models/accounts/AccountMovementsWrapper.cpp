#include "client/models/accounts/AccountMovementsWrapper.h"

#include "client/models/accounts/MovementWrapper.h"

void AccountMovementsWrapper::parseObject(const QJsonObject &object)
{
    movements = listOrObject<MovementWrapper>(object, QStringLiteral("movements"));
    releaseDatePosition = text(object, QStringLiteral("releaseDatePosition"));
    orderNumberPosition = text(object, QStringLiteral("orderNumberPosition"));
    hasMore = boolean(object, QStringLiteral("hasMore"));
}
