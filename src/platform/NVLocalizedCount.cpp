/*
 * Chooses the text for a count: exactly 1 takes the singular, while 0 and negatives use the plain
 * key.
 */
#include "platform/NVLocalizedCount.h"

#include "platform/NVLocalized.h"

QString NVLocalizedCount(const char *key, qint64 count)
{
    if (count == 1)
        return NVLocalized(QString::fromUtf8(key) + QStringLiteral(".One"));
    return NVLocalized(key).arg(count);
}
