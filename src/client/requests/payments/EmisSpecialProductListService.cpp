/*
 * Fetches the products under the entity's special-service path and reads them from the reply's
 * "data"; the entity is the only input.
 */
#include "client/requests/payments/EmisSpecialProductListService.h"

#include "client/models/payments/EmisProductWrapper.h"

EmisSpecialProductListService::EmisSpecialProductListService(const QString &entityId)
    : Service({.path = path(u"payments/emis/special/entity/%1", entityId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<EmisProductWrapper>()})
{
}
