#pragma once

// Writes a crash report on the device and nowhere else: "crash-report.txt" in the app data directory, owner
// only (0600). It names the signal or the uncaught exception, the time and the app's version, and never
// anything of the customer (no field value, address or token): an exception's own text is left out.
// The report is written from the signal handler with async-signal-safe calls only; the paths and texts it
// needs are prepared when it starts.
namespace CrashReporter {

// Installs the handlers; later calls do nothing.
void start();

} // namespace CrashReporter
