/*
 * Fetches the vouchers under the entity's path and reads the reply's "data" with the
 * EmisVoucherWrapper model.
 */
#include "client/requests/payments/EmisVoucherListService.h"

#include "client/models/payments/EmisVoucherWrapper.h"

EmisVoucherListService::EmisVoucherListService(const QString &entityId)
    : Service({.path = path(u"payments/emis/vouchers/entity/%1", entityId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<EmisVoucherWrapper>()})
{
}
