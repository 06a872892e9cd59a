/*
 * POSTs a phone number for an account's details: the account goes into the path, the number into
 * the JSON body as "phoneNumber".
 */
#include "client/requests/accounts/SendInfoSmsService.h"

SendInfoSmsService::SendInfoSmsService(const QString &accountId, const QString &phoneNumber)
    : Service({.method = POST,
               .path = path(u"accounts/%1/sendinfo/sms", accountId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("phoneNumber"), phoneNumber, Required);
}
