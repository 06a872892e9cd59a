#pragma once

#include "client/requests/cards/CardLirraDocumentService.h"

// Uploads a document picture of the given type for a prepaid-card top-up.
class CardLirraUploadDocumentService : public CardLirraDocumentService
{
public:
    CardLirraUploadDocumentService(const QImage &image, const QString &fileType);
};
