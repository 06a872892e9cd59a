/*
 * Reads dates from JSON records and fills placeholders through nested values.
 */
#include "sandbox/SandboxJson.h"

#include <QJsonArray>

QDateTime SandboxJson::date(const QJsonObject &object, QStringView key)
{
    // A text without an offset is read as local time before the conversion.
    return QDateTime::fromString(object.value(key).toString(), Qt::ISODateWithMs).toUTC();
}

QJsonValue SandboxJson::filled(const QJsonValue &value, const QHash<QString, QString> &values)
{
    if (value.isString()) {
        QString text = value.toString();
        // The hash has no fixed order, so a value should not itself contain another "{name}".
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            text.replace(u'{' + it.key() + u'}', it.value());
        return text;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(filled(item, values));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        // Only values are filled; keys stay as written.
        for (auto it = object.begin(); it != object.end(); ++it)
            *it = filled(*it, values);
        return object;
    }
    return value;
}
