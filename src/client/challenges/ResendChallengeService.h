#pragma once

#include "client/core/Service.h"

// Asks the server to send a challenge's code again (the SMS challenge). The reply comes back as decoded.
class ResendChallengeService : public Service
{
public:
    explicit ResendChallengeService(const QString &challengeId);

    QString serviceName() const override { return QStringLiteral("challenge/reSend"); }
    qint32 serviceRequestType() const override { return POST; }
    bool requiresAuthentication() const override { return true; }
    std::shared_ptr<HttpRequestSerializer> requestSerializationType() const override { return jsonSerializer(); }
};
