#pragma once

#include "client/core/Service.h"

// Marks one alert as read or unread ("status" in the path's query, an empty JSON body); answers the whole reply.
class EditAlert : public Service
{
public:
    EditAlert(const QString &identifier, bool markAsRead);
};
