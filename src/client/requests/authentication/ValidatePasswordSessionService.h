#pragma once

#include "client/core/Service.h"

// Checks the logged-in customer's password.
class ValidatePasswordSessionService : public Service
{
public:
    explicit ValidatePasswordSessionService(const QString &password);

    qint32 serviceRequestType() const override { return POST; }
    QString serviceName() const override { return QStringLiteral("authentication/validatePassword"); }
    bool requiresAuthentication() const override { return true; }
    std::shared_ptr<HttpRequestSerializer> requestSerializationType() const override { return jsonSerializer(); }
};
