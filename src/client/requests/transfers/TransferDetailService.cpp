/*
 * Asks for one transfer's generic detail, with the transfer's identifier in the path and the model
 * read from "data".
 */
#include "client/requests/transfers/TransferDetailService.h"

#include "client/models/accounts/GenericDetailWrapper.h"

TransferDetailService::TransferDetailService(const QString &transferId)
    : Service({.path = path(u"transfers/%1/generic", transferId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<GenericDetailWrapper>()})
{
}
