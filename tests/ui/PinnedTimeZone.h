#pragma once

#include <QByteArray>
#include <ctime>

// Makes the process's local time that of the zone, such as "Europe/Lisbon", until the next call.
inline void pinTimeZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}
