#pragma once

class DateFormatter;

// The fixed-pattern date formatters, one set per thread, in the device's time zone.
namespace DateFormatterNorvik {

// "yyyy-MM-dd'T'HH:mm:ss.SSS'Z'": local wall-clock time with a literal "Z", as the server expects.
const DateFormatter &NVDateFormatterForCurrentThread();
// "dd-MM-yy"
const DateFormatter &NVDateFormatterForAppFormat();
// "HH:mm"
const DateFormatter &NVDateFormatterForHourFormat();

} // namespace DateFormatterNorvik
