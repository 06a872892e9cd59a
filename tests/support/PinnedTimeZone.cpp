/*
 * Sets TZ, then calls tzset so that the C library rereads it.
 */
#include "support/PinnedTimeZone.h"

#include <ctime>

void pinTimeZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}
