/*
 * Sends a favourite's new alias as a PUT and reads the updated favourite from "data".
 */
#include "client/requests/transfers/EditFavoriteService.h"

#include "client/models/transfers/FavoritesWrapper.h"

EditFavoriteService::EditFavoriteService(const QString &identifier, const QString &alias)
    : Service({.method = PUT,
               .path = QStringLiteral("favorites"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<FavoritesWrapper>(),
               .repeatHarmless = true})
{
    // The path is the same for every favourite, so only this field says which one changes.
    setBodyField(QStringLiteral("id"), identifier, Required);
    setBodyField(QStringLiteral("alias"), alias, Required);
}
