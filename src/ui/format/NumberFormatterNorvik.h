#pragma once

class MoneyFormatter;

// The money formatters, one pair per thread.
namespace NumberFormatterNorvik {

// Negative amounts with "-" and the trailing no-break space.
const MoneyFormatter &NVNumberFormatterForCurrentThread();
// Negative amounts without sign or trailing space; also the reader of typed amounts.
const MoneyFormatter &NVUnsignedNumberFormatterForCurrentThread();

} // namespace NumberFormatterNorvik
