#pragma once

#include "client/core/Service.h"

// Submits a prepaid-card top-up request that was created before.
class CardTopUpLirraSubmitService : public Service
{
public:
    // The names of its identity's fields (ChangeIdentity), as a change kept across a restart stores them.
    struct IdentityField
    {
        static inline const QString request = QStringLiteral("request");
    };

    explicit CardTopUpLirraSubmitService(const QString &operationId);

    const QString &operationId() const { return m_operationId; }

private:
    QString m_operationId;
};
