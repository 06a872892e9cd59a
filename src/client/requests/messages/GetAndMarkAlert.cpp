/*
 * Fetches one alert by identifier, with emptyKeyPath set where the other model requests name a key
 * path.
 */
#include "client/requests/messages/GetAndMarkAlert.h"

#include "client/models/messages/AlertWrapper.h"

GetAndMarkAlert::GetAndMarkAlert(const QString &identifier)
    : Service({.path = path(u"alerts/%1", identifier),
               .token = true,
               .model = modelClass<AlertWrapper>(),
               .emptyKeyPath = true})
{
}
