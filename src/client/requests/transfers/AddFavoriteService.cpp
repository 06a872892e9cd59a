#include "client/requests/transfers/AddFavoriteService.h"

#include "client/models/transfers/FavoritesWrapper.h"

AddFavoriteService::AddFavoriteService(const QString &identifier, const QString &alias)
    : Service({.method = POST,
               .path = QStringLiteral("favorites"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<FavoritesWrapper>(),
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.Favourite.Msg")})
{
    setBodyField(QStringLiteral("operationId"), identifier, Required);
    setBodyField(QStringLiteral("orderNumber"), QStringLiteral("1"), Always);
    setBodyField(QStringLiteral("alias"), alias, Required);
}
