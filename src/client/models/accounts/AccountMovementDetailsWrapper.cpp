#include "client/models/accounts/AccountMovementDetailsWrapper.h"

#include "client/models/accounts/MovementDetailWrapper.h"

void AccountMovementDetailsWrapper::parseObject(const QJsonObject &object)
{
    genericFields = listOrObject<MovementDetailWrapper>(object, QStringLiteral("genericViewList.genericfields"));
}
