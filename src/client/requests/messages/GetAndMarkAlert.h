#pragma once

#include "client/core/Service.h"

// Fetches one alert, which the server marks as read. Its result is nothing: the alert is read at the empty key
// path, never from the whole reply, whose "message" would otherwise become the alert's text.
class GetAndMarkAlert : public Service
{
public:
    explicit GetAndMarkAlert(const QString &identifier);
};
