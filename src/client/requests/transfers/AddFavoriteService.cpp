#include "client/requests/transfers/AddFavoriteService.h"

#include "client/core/ResultModels.h"
#include "client/models/transfers/FavoritesWrapper.h"
#include "client/requests/transfers/ListFavorites.h"

#include <algorithm>

namespace {

// Done when the bank's favourites hold one of the operation (the bank keeps one per operation).
OutcomeResolution favouriteAddResolution(const QString &operationId)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Favourite.Add"));
    resolution.load = [](const OutcomeResolution::Sending &) { return std::make_shared<ListFavorites>(); };
    resolution.isDone = [operationId](const QVariant &loaded, const OutcomeResolution::Sending &) {
        const QList<std::shared_ptr<FavoritesWrapper>> held = ResultModels::listOf<FavoritesWrapper>(loaded);
        return std::any_of(held.cbegin(), held.cend(),
                           [&operationId](const auto &favourite) { return favourite->opId == operationId; });
    };
    return resolution;
}

} // namespace

AddFavoriteService::AddFavoriteService(const QString &identifier, const QString &alias)
    : Service({.method = POST,
               .path = QStringLiteral("favorites"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<FavoritesWrapper>(),
               .unsafeToRepeat = true,
               .resolution = favouriteAddResolution(identifier)})
{
    setBodyField(QStringLiteral("operationId"), identifier, Required);
    setBodyField(QStringLiteral("orderNumber"), QStringLiteral("1"), Always);
    setBodyField(QStringLiteral("alias"), alias, Required);
}
