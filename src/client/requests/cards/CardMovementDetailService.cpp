/*
 * Builds the request for one movement: the card goes into the path and the movement's identifier
 * into the query.
 */
#include "client/requests/cards/CardMovementDetailService.h"

CardMovementDetailService::CardMovementDetailService(const QString &cardId, const QVariantMap &movementIdDictionary)
    : CardService({.path = QStringLiteral("cards/%1/movement"), .token = true}, cardId)
{
    // An empty map adds no query field, so the request then names only the card.
    for (auto it = movementIdDictionary.cbegin(); it != movementIdDictionary.cend(); ++it)
        setQueryField(it.key(), QJsonValue::fromVariant(it.value()));
}
