#pragma once

#include <QByteArray>

// Makes the process's local time that of the zone, such as "Europe/Lisbon", until the next call.
void pinTimeZone(const QByteArray &zone);
