#pragma once

#include "client/requests/cards/CardLirraDocumentService.h"

// Replaces the picture of an uploaded prepaid-card document.
class CardLirraEditDocumentService : public CardLirraDocumentService
{
public:
    CardLirraEditDocumentService(const QImage &image, const QString &fileId);

    const QString &fileId() const { return m_fileId; }

private:
    QString m_fileId;
};
