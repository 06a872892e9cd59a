#pragma once

#include "client/core/Service.h"

// Which accounts are shown: the value goes to the server unchanged (its shape is the server's); answers the
// whole reply.
class AccountVisibilityEditService : public Service
{
public:
    explicit AccountVisibilityEditService(const QJsonValue &accounts);
};
