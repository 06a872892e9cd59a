/*
 * Sends a DELETE with the identifier in the path, and hands the same identifier to a resolution
 * built on ListFavorites, so a lost answer is checked against the favourite that was to go.
 */
#include "client/requests/transfers/DeleteFavoriteService.h"

#include "client/models/transfers/FavoritesWrapper.h"
#include "client/requests/transfers/ListFavorites.h"

DeleteFavoriteService::DeleteFavoriteService(const QString &identifier)
    : Service({.method = DELETE,
               .path = path(u"favorites/%1", identifier),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .resolution = OutcomeResolution::deletion<ListFavorites, FavoritesWrapper>(
                   identifier, QStringLiteral("Favourite.Delete")),
               .repeatUnasked = true})
{
}
