/*
 * Posts a favourite for one operation and settles a lost answer from the bank's favourites. The
 * operation's identifier serves twice: as a body field, and as the identity kept with the sending.
 * The resolution compares that identity with the operation ids of a freshly loaded list.
 */
#include "client/requests/transfers/AddFavoriteService.h"

#include "client/core/ResultModels.h"
#include "client/models/transfers/FavoritesWrapper.h"
#include "client/requests/transfers/ListFavorites.h"

#include <algorithm>

namespace {

using FavouriteField = AddFavoriteService::IdentityField;

// The bank keeps one favourite per operation: another alias is the same favourite.
ChangeIdentity favouriteIdentity(const QString &operationId)
{
    return ChangeIdentity().identifier(FavouriteField::operation, operationId);
}

// Done when the bank's favourites hold one of the operation.
OutcomeResolution favouriteAddResolution()
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Favourite.Add"));
    resolution.load = [](const OutcomeResolution::Sending &) { return std::make_shared<ListFavorites>(); };
    resolution.isDone = [](const QVariant &loaded, const OutcomeResolution::Sending &sent) {
        const QList<std::shared_ptr<FavoritesWrapper>> held = ResultModels::listOf<FavoritesWrapper>(loaded);
        // The alias is not compared: a favourite of operation "7" named "Rent" also settles an add
        // of "7" named "Home". An empty list gives false, so the add is not done.
        return std::any_of(held.cbegin(), held.cend(), [&sent](const auto &record) {
            return sent.identity.agrees(FavouriteField::operation, record->opId);
        });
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
               .resolution = favouriteAddResolution(),
               .identity = favouriteIdentity(identifier),
               .changeName = QStringLiteral("Favourite")})
{
    setBodyField(QStringLiteral("operationId"), identifier, Required);
    // The order number is a constant, so a caller cannot choose a favourite's place through this
    // request.
    setBodyField(QStringLiteral("orderNumber"), QStringLiteral("1"), Always);
    setBodyField(QStringLiteral("alias"), alias, Required);
}
