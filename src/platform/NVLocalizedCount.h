#pragma once

#include <QString>

// The text of a count: for one, the key's ".One" form (singular, the number written in it), else the key's text
// with the count for its %1.
QString NVLocalizedCount(const char *key, qint64 count);
