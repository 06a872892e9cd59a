/*
 * Keeps one signed and one unsigned money formatter per thread, each built on its first use there;
 * a returned reference must not outlive that thread.
 */
#include "ui/format/NumberFormatterNorvik.h"

#include "ui/format/MoneyFormatter.h"

namespace NumberFormatterNorvik {

const MoneyFormatter &NVNumberFormatterForCurrentThread()
{
    thread_local const MoneyFormatter formatter(MoneyFormatter::Negatives::Signed);
    return formatter;
}

const MoneyFormatter &NVUnsignedNumberFormatterForCurrentThread()
{
    thread_local const MoneyFormatter formatter(MoneyFormatter::Negatives::Unsigned);
    return formatter;
}

} // namespace NumberFormatterNorvik
