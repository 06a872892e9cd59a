#pragma once

#include "client/core/Service.h"

// Asks whether the session is still alive; the reply also resets the session clock.
class ValidateSessionService : public Service
{
public:
    qint32 serviceRequestType() const override { return POST; }
    QString serviceName() const override { return QStringLiteral("authentication/validate"); }
    bool requiresAuthentication() const override { return true; }
};
