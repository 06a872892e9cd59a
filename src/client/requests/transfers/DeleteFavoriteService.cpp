#include "client/requests/transfers/DeleteFavoriteService.h"

DeleteFavoriteService::DeleteFavoriteService(const QString &identifier)
    : Service({.method = DELETE, .path = path(u"favorites/%1", identifier), .token = true, .encoder = Json})
{
}
