#pragma once

#include "client/core/Service.h"

// The base of the two notices of a reinforcement, sent about one deposit: "terms/<deposit>/notification/<channel>".
// The reply is handed over whole.
class ReinforceNotificationService : public Service
{
public:
    const QString &depositId() const { return m_depositId; }

protected:
    ReinforceNotificationService(const QString &depositId, const QString &channel);

private:
    QString m_depositId;
};
