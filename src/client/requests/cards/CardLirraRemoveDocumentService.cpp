/*
 * Sends a DELETE for one file, marked harmless to repeat, and keeps the file's identifier.
 */
#include "client/requests/cards/CardLirraRemoveDocumentService.h"

// The path takes the argument, because m_fileId is not yet constructed when the base is.
CardLirraRemoveDocumentService::CardLirraRemoveDocumentService(const QString &fileId)
    : Service({.method = DELETE, .path = path(u"lirra/file/%1", fileId), .token = true, .repeatHarmless = true}),
      m_fileId(fileId)
{
}
