/*
 * Asks for one file under "extracts", decoded as a document without a model.
 */
#include "client/requests/accounts/ExtractDownloadService.h"

ExtractDownloadService::ExtractDownloadService(const QString &externalId, const QString &fileName)
    : Service({.path = path(u"extracts/%1/%2", externalId, fileName), .token = true, .decoder = Document})
{
}
