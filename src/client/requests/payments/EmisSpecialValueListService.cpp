/*
 * Fetches a product's values by adding the product to the entity path that
 * EmisSpecialProductListService asks for, and reads "data" as EmisProductValuesWrapper.
 */
#include "client/requests/payments/EmisSpecialValueListService.h"

#include "client/models/payments/EmisProductValuesWrapper.h"

EmisSpecialValueListService::EmisSpecialValueListService(const QString &entityId, const QString &productId)
    : Service({.path = path(u"payments/emis/special/entity/%1/product/%2", entityId, productId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<EmisProductValuesWrapper>()})
{
}
