#pragma once

#include <QJsonValue>
#include <QString>

// Reads a dotted key path ("data.page.items") through nested objects; undefined where a step is missing.
namespace KeyPath {

QJsonValue value(const QJsonValue &root, QStringView keyPath);

} // namespace KeyPath
