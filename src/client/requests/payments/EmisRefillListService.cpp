/*
 * Fetches the refill options under the entity's path and reads the reply's "data" with the
 * EmisRefillListWrapper model.
 */
#include "client/requests/payments/EmisRefillListService.h"

#include "client/models/payments/EmisRefillListWrapper.h"

EmisRefillListService::EmisRefillListService(const QString &entityId)
    : Service({.path = path(u"payments/emis/refills/entity/%1", entityId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<EmisRefillListWrapper>()})
{
}
