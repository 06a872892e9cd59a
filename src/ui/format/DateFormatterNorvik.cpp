/*
 * Builds each formatter on a thread's first call and hands out the same one afterwards; the
 * reference ends with its thread, so it is not to be kept or passed to another.
 */
#include "ui/format/DateFormatterNorvik.h"

#include "client/core/BaseWrapper.h"
#include "platform/DateFormatter.h"

namespace DateFormatterNorvik {

const DateFormatter &NVDateFormatterForCurrentThread()
{
    thread_local const DateFormatter formatter(BaseWrapper::serviceDateFormat);
    return formatter;
}

const DateFormatter &NVDateFormatterForAppFormat()
{
    thread_local const DateFormatter formatter(QStringLiteral("dd-MM-yy"));
    return formatter;
}

const DateFormatter &NVDateFormatterForHourFormat()
{
    thread_local const DateFormatter formatter(QStringLiteral("HH:mm"));
    return formatter;
}

} // namespace DateFormatterNorvik
