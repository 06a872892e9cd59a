/*
 * Builds the POST that the channel classes share, with the channel as the path's last segment:
 * deposit 42 and "sms" give terms/42/notification/sms.
 */
#include "client/requests/deposits/ReinforceNotificationService.h"

ReinforceNotificationService::ReinforceNotificationService(const QString &depositId, const QString &channel)
    : Service({.method = POST,
               .path = path(u"terms/%1/notification/", depositId) + channel,
               .token = true,
               .encoder = Json,
               .repeatHarmless = true}),
      m_depositId(depositId)
{
}
