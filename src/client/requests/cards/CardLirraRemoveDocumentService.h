#pragma once

#include "client/core/Service.h"

// Removes an uploaded prepaid-card document; the whole reply.
class CardLirraRemoveDocumentService : public Service
{
public:
    explicit CardLirraRemoveDocumentService(const QString &fileId);

    const QString &fileId() const { return m_fileId; }

private:
    QString m_fileId;
};
