/*
 * Sets an alert's state through the query.
 */
#include "client/requests/messages/EditAlert.h"

EditAlert::EditAlert(const QString &identifier, bool markAsRead)
    : Service(
        {.method = PUT, .path = path(u"alerts/%1", identifier), .token = true, .encoder = Json, .repeatHarmless = true})
{
    // The wanted state is named outright, so a repeat sets it again and cannot toggle it.
    setQueryField(QStringLiteral("status"), markAsRead ? QStringLiteral("READ") : QStringLiteral("NOT_READ"));
}
