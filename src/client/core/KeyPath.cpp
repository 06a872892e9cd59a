/*
 * Descends one object per key; for "data.page", a "data" of 5 is no object, so the result is
 * undefined.
 */
#include "client/core/KeyPath.h"

#include <QJsonObject>

namespace KeyPath {

QJsonValue value(const QJsonValue &root, QStringView keyPath)
{
    QJsonValue current = root;
    for (const QStringView key : keyPath.split(u'.')) {
        if (!current.isObject())
            return QJsonValue(QJsonValue::Undefined);
        current = current.toObject().value(key);
    }
    return current;
}

} // namespace KeyPath
