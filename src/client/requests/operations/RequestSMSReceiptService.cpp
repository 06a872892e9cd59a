/*
 * Posts the phone number as JSON to the operation's SMS notification path; like the e-mail
 * request, it is marked harmless to repeat.
 */
#include "client/requests/operations/RequestSMSReceiptService.h"

RequestSMSReceiptService::RequestSMSReceiptService(const QString &identifier, const QString &phoneNumber)
    : Service({.method = POST,
               .path = path(u"operations/%1/notification/sms", identifier),
               .token = true,
               .encoder = Json,
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("phoneNumber"), phoneNumber, Required);
}
