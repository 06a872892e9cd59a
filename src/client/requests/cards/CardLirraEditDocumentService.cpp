/*
 * Sends the replacement as a PUT to the file's own path, naming no document type.
 */
#include "client/requests/cards/CardLirraEditDocumentService.h"

CardLirraEditDocumentService::CardLirraEditDocumentService(const QImage &image, const QString &fileId)
    : CardLirraDocumentService(PUT, path(u"lirra/file/%1/replace", fileId), image),
      m_fileId(fileId)
{
}
