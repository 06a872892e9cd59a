/*
 * Posts the request for foreign currency. It is flagged as unsafe to repeat, since a second one
 * would be a second request, and it names the text key for an unknown outcome.
 */
#include "client/requests/exchange/ForexRequestService.h"

ForexRequestService::ForexRequestService(const QString &currencyOrigin, const QString &currencyDestination,
                                         const QString &value, const QString &branchId)
    : Service({.method = POST,
               .path = QStringLiteral("exchange/request"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.ForeignCurrency.Msg"),
               .changeName = QStringLiteral("Currency")})
{
    // ForexValidateService sends the same pair as currencyOrigin and currencyDestination, so the
    // keys cannot be shared between the two.
    setBodyField(QStringLiteral("originCurrency"), currencyOrigin);
    setBodyField(QStringLiteral("destinationCurrency"), currencyDestination);
    setBodyField(QStringLiteral("value"), typedAmount(value), Required);
    setBodyField(QStringLiteral("branchId"), branchId);
}
