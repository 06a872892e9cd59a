/*
 * Splits a Content-Type value at its semicolons: Text/HTML; Charset="UTF-8" gives "text/html" and
 * "utf-8".
 */
#include "platform/http/HttpResponse.h"

void HttpResponse::setContentType(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    mimeType = parts.value(0).trimmed().toLower();
    // Cleared first, so a value without a charset leaves none from an earlier call.
    charset.clear();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts.at(i).trimmed();
        if (parameter.toLower().startsWith("charset=")) {
            // Skips the eight characters of "charset=".
            charset = parameter.mid(8).trimmed().toLower();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.mid(1, charset.size() - 2);
        }
    }
}
