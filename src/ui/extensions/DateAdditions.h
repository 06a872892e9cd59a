#pragma once

#include "ui/format/DateNorvik.h"

#include <QDateTime>
#include <QString>

// Dates read and written with a free Unicode pattern, in the device's locale and time zone.
namespace DateAdditions {

// Invalid when either is null or the text does not match the pattern.
QDateTime fromStringWithFormat(const QString &text, const QString &format);
using DateNorvik::toStringWithFormat;

} // namespace DateAdditions
