#pragma once

// What the first screen's making would read first, read on a worker thread from the start, while the start's
// own waits (the keychain's answer) hold up the main thread: the system's font list (fontconfig's configuration
// and caches, more than half of the first screen's making), the string table, and the image plugin with the
// logo that both first screens show.
namespace StartupWarmup {

// Starts the reads; once, after the application object exists.
void start();

} // namespace StartupWarmup
