/*
 * Reads the alerts from data.alertViews, one level below data, as AlertWrapper objects.
 */
#include "client/requests/messages/ListAlerts.h"

#include "client/models/messages/AlertWrapper.h"

ListAlerts::ListAlerts()
    : Service({.path = QStringLiteral("alerts"),
               .token = true,
               .keyPath = QStringLiteral("data.alertViews"),
               .model = modelClass<AlertWrapper>()})
{
}
