/*
 * Asks for the customer's accounts; the constructor without arguments delegates to the other with
 * a null filter and showAll off.
 */
#include "client/requests/accounts/AccountListService.h"

#include "client/models/accounts/BankAccountResponseWrapper.h"

AccountListService::AccountListService() : AccountListService(QString()) {}

AccountListService::AccountListService(const QString &filter, bool showAll)
    : Service({.path = QStringLiteral("accounts"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<BankAccountResponseWrapper>(),
               .modelRequired = true})
{
    setQueryField(QStringLiteral("filter"), filter);
    // Sent as the text "true" or left out; the server never gets a "false" from here.
    if (showAll)
        setQueryField(QStringLiteral("showAll"), QStringLiteral("true"));
}
