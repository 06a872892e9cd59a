#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QStringView>

// Reading the stand-in's own records back from the demo data files.
namespace SandboxJson {

// A date written in the service format, as UTC; invalid when absent or unreadable.
QDateTime date(const QJsonObject &object, QStringView key);

} // namespace SandboxJson
