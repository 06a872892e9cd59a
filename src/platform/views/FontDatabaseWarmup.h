#pragma once

// The system's font list (fontconfig's configuration and caches) takes about as long to read as the rest of the
// first screen's making, and the first label measured waits for it. Read on a worker thread from the start, it
// is ready by then: the start's other waits (the keychain's answer) run alongside it.
namespace FontDatabaseWarmup {

// Starts the read; once, after the application object exists.
void start();

} // namespace FontDatabaseWarmup
