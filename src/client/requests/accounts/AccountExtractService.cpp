/*
 * Asks for an account's extract as a document, with one query field per filter, set in the map's
 * key order.
 */
#include "client/requests/accounts/AccountExtractService.h"

AccountExtractService::AccountExtractService(const QString &accountNumber, const QVariantMap &filters)
    : Service({.path = path(u"accounts/%1/extract", accountNumber), .token = true, .decoder = Document})
{
    for (auto it = filters.cbegin(); it != filters.cend(); ++it)
        setQueryField(it.key(), QJsonValue::fromVariant(it.value()));
}
