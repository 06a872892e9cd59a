/*
 * Reads the field list of a movement detail through one template for both JSON representations.
 */
#include "client/models/accounts/AccountMovementDetailsWrapper.h"

#include "client/models/accounts/MovementDetailWrapper.h"

void AccountMovementDetailsWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void AccountMovementDetailsWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void AccountMovementDetailsWrapper::read(const Object &object)
{
    // The key is spelled "genericfields" in lower case, unlike the member it fills.
    genericFields = listOrObject<MovementDetailWrapper>(object, QStringLiteral("genericViewList.genericfields"));
}
