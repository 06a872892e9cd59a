#pragma once

#include "client/core/Service.h"

// Ends the session on the server. A DELETE: the token travels in the URL, and there is no body.
class LogoutService : public Service
{
public:
    qint32 serviceRequestType() const override { return DELETE; }
    QString serviceName() const override { return QStringLiteral("authentication"); }
    bool requiresAuthentication() const override { return true; }
};
