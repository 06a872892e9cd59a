/*
 * Loads one operation's detail: identifier "15" gives operations/15/generic, and data is read as a
 * GenericDetailWrapper.
 */
#include "client/requests/operations/GetOperationDetailService.h"

#include "client/models/accounts/GenericDetailWrapper.h"

GetOperationDetailService::GetOperationDetailService(const QString &operationId)
    : Service({.path = path(u"operations/%1/generic", operationId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<GenericDetailWrapper>()})
{
}
