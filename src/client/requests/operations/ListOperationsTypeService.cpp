/*
 * Loads the kinds of operation, narrowed by at most one query field.
 */
#include "client/requests/operations/ListOperationsTypeService.h"

#include "client/models/operations/OperationTypeWrapper.h"

ListOperationsTypeService::ListOperationsTypeService(bool onlyFavoritable, bool onlyListed)
    : Service({.path = QStringLiteral("operations/types"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<OperationTypeWrapper>()})
{
    // The first flag wins: with both true only onlyFavoritable is sent. A false flag sends no
    // field, not "false".
    if (onlyFavoritable)
        setQueryField(QStringLiteral("onlyFavoritable"), QStringLiteral("true"));
    else if (onlyListed)
        setQueryField(QStringLiteral("onlyListed"), QStringLiteral("true"));
}
