/*
 * Asks for the favourites; the delete request also names this list to settle a lost answer.
 */
#include "client/requests/transfers/ListFavorites.h"

#include "client/models/transfers/FavoritesWrapper.h"

ListFavorites::ListFavorites()
    : Service({.path = QStringLiteral("favorites"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<FavoritesWrapper>()})
{
}
