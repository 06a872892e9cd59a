/*
 * Asks for one page of movements. The constructor for a next page first delegates to the one for a
 * first page, so the filters are already in the query when the cursor is written over them.
 */
#include "client/requests/accounts/AccountMovementsService.h"

#include "client/models/accounts/AccountMovementsWrapper.h"

AccountMovementsService::AccountMovementsService(const QString &accountId, const QVariantMap &filters)
    : Service({.path = path(u"accounts/%1/movements", accountId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<AccountMovementsWrapper>()})
{
    for (auto it = filters.cbegin(); it != filters.cend(); ++it)
        setQueryField(it.key(), QJsonValue::fromVariant(it.value()));
}

AccountMovementsService::AccountMovementsService(const QString &accountId, const QVariantMap &filters,
                                                 const AccountMovementsWrapper &previousPage)
    : AccountMovementsService(accountId, filters)
{
    const std::pair<QString, QString> cursor[] = {
        {QStringLiteral("orderNumberPosition"), previousPage.orderNumberPosition},
        {QStringLiteral("releaseDatePosition"), previousPage.releaseDatePosition},
    };
    for (const auto &[key, part] : cursor) {
        // Removed before it is set: a part the previous page lacks adds no field, so a filter of
        // the same name would otherwise stay and pass for the cursor.
        queryParameters().remove(key);
        setQueryField(key, part);
    }
}
