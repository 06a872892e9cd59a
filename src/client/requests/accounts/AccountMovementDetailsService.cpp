/*
 * Asks for one movement's details: the two identifiers go into the path, the two cursor parts into
 * the query.
 */
#include "client/requests/accounts/AccountMovementDetailsService.h"

#include "client/models/accounts/GenericDetailWrapper.h"

// The path takes accountId for %1 and movementId for %2. All four parameters are strings, so the
// compiler does not notice swapped arguments.
AccountMovementDetailsService::AccountMovementDetailsService(const QString &accountId, const QString &movementId,
                                                             const QString &releaseDatePosition,
                                                             const QString &orderNumberPosition)
    : Service({.path = path(u"accounts/%1/movements/%2/generic", accountId, movementId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<GenericDetailWrapper>()})
{
    setQueryField(QStringLiteral("releaseDatePosition"), releaseDatePosition);
    setQueryField(QStringLiteral("orderNumberPosition"), orderNumberPosition);
}
