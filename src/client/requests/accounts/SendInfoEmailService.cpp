/*
 * POSTs an e-mail address for an account's details: the account goes into the path, the address
 * into the JSON body.
 */
#include "client/requests/accounts/SendInfoEmailService.h"

SendInfoEmailService::SendInfoEmailService(const QString &accountId, const QString &email)
    : Service({.method = POST,
               .path = path(u"accounts/%1/sendinfo/email", accountId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("email"), email, Required);
}
