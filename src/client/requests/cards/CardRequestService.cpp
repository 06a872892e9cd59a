/*
 * Posts a request for a new card. It is marked unsafe to repeat, since a second one could ask for
 * a second card. It has a text for an unknown outcome but no resolution that would look the
 * outcome up.
 */
#include "client/requests/cards/CardRequestService.h"

CardRequestService::CardRequestService(const QString &cardType, const QString &accountNumber,
                                       const QString &cardHolderName, const QString &branchId)
    : Service({.method = POST,
               .path = QStringLiteral("cards/request"),
               .token = true,
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.CardRequest.Msg")})
{
    setBodyField(QStringLiteral("cardType"), cardType);
    setBodyField(QStringLiteral("accountNumber"), accountNumber);
    setBodyField(QStringLiteral("cardHolderName"), cardHolderName);
    setBodyField(QStringLiteral("branchId"), branchId);
}
