/*
 * Turns the filter map into query fields and reads data as an OperationResponse.
 */
#include "client/requests/operations/ListOperationsService.h"

#include "client/models/operations/OperationResponse.h"

ListOperationsService::ListOperationsService(const QVariantMap &filters)
    : Service({.path = QStringLiteral("operations"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<OperationResponse>()})
{
    // An empty map adds no field; otherwise the entries are added in key order, as QVariantMap is
    // sorted.
    for (auto it = filters.cbegin(); it != filters.cend(); ++it)
        setQueryField(it.key(), QJsonValue::fromVariant(it.value()));
}
