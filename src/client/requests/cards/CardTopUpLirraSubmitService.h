#pragma once

#include "client/core/Service.h"

// Submits a prepaid-card top-up request that was created before.
class CardTopUpLirraSubmitService : public Service
{
public:
    explicit CardTopUpLirraSubmitService(const QString &operationId);

    const QString &operationId() const { return m_operationId; }

private:
    QString m_operationId;
};
