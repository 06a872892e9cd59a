/*
 * Fixes the method to POST, so the base marks the upload unsafe to repeat.
 */
#include "client/requests/cards/CardLirraUploadDocumentService.h"

CardLirraUploadDocumentService::CardLirraUploadDocumentService(const QImage &image, const QString &fileType)
    : CardLirraDocumentService(POST, QStringLiteral("lirra/file"), image, fileType)
{
}
