#include "client/requests/cards/CardCancelService.h"

CardCancelService::CardCancelService(const QString &cardId, const QString &reason)
    : CardService({.method = PUT,
                   .path = QStringLiteral("cards/%1/cancel"),
                   .token = true,
                   .encoder = Json,
                   .unsafeToRepeat = true},
                  cardId)
{
    setBodyField(QStringLiteral("cancelationReason"), reason, NonEmpty);
}
