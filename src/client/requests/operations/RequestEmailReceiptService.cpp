/*
 * Posts the address and subject as JSON to the operation's e-mail notification path. The call is
 * marked harmless to repeat and, unlike signing or paying, carries no resolution.
 */
#include "client/requests/operations/RequestEmailReceiptService.h"

RequestEmailReceiptService::RequestEmailReceiptService(const QString &identifier, const QString &email,
                                                       const QString &subject)
    : Service({.method = POST,
               .path = path(u"operations/%1/notification/email", identifier),
               .token = true,
               .encoder = Json,
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("email"), email, Required);
    setBodyField(QStringLiteral("subject"), subject, Required);
}
