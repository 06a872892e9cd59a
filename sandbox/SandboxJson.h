#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringView>

// Reading the stand-in's own records back from the demo data files.
namespace SandboxJson {

// A date written in the service format, as UTC; invalid when absent or unreadable.
QDateTime date(const QJsonObject &object, QStringView key);
// The value with every "{name}" in its texts replaced by that name's value.
QJsonValue filled(const QJsonValue &value, const QHash<QString, QString> &values);

} // namespace SandboxJson
