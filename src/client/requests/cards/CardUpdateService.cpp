#include "client/requests/cards/CardUpdateService.h"

CardUpdateService::CardUpdateService(const QString &cardId, const QString &name)
    : Service({.method = PUT, .path = QStringLiteral("cards"), .token = true, .encoder = Json, .repeatHarmless = true})
{
    // The server names the card's identifier "cardNumber" here.
    setBodyField(QStringLiteral("cardNumber"), cardId);
    setBodyField(QStringLiteral("friendlyName"), name);
}
