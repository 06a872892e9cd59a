/*
 * Reads the operation states from data.statusList, one level below data, as OperationStatusWrapper
 * objects.
 */
#include "client/requests/operations/ListOperationStatusService.h"

#include "client/models/operations/OperationStatusWrapper.h"

ListOperationStatusService::ListOperationStatusService()
    : Service({.path = QStringLiteral("operations/status"),
               .token = true,
               .keyPath = QStringLiteral("data.statusList"),
               .model = modelClass<OperationStatusWrapper>()})
{
}
