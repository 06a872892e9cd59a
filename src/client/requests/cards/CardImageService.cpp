/*
 * Hands CardService the card's identifier and a path that still holds "%1".
 */
#include "client/requests/cards/CardImageService.h"

CardImageService::CardImageService(const QString &cardId)
    : CardService({.path = QStringLiteral("cards/%1/image"), .token = true, .decoder = Image}, cardId)
{
}
