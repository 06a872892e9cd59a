#pragma once

#include <QString>

// The app's text for a key of the string table; a key missing from the table shows as the key itself.
QString NVLocalized(const QString &key);
QString NVLocalized(const char *key);
