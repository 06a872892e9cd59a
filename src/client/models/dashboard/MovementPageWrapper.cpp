/*
 * Reads a page of an account's movements with its period and page numbers, through one template
 * for both input types.
 */
#include "client/models/dashboard/MovementPageWrapper.h"

#include "client/models/accounts/MovementWrapper.h"

void MovementPageWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void MovementPageWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void MovementPageWrapper::read(const Object &object)
{
    startDate = date(object, QStringLiteral("beginDate"));
    endDate = date(object, QStringLiteral("endDate"));
    pageTotal = integer(object, QStringLiteral("totalPages"));
    // The index is stored as sent, with no shift, so its first page is whatever the server counts
    // from.
    pageIndex = integer(object, QStringLiteral("index"));
    accountId = text(object, QStringLiteral("accountId"));
    movements = listOrObject<MovementWrapper>(object, QStringLiteral("movements"));
}
