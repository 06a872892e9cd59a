#pragma once

// What the first screen's making would read first, read on a worker thread from the start, while the start's
// own work and its wait for the keychain's answer go on: the system's font list (fontconfig's configuration and
// caches, more than half of the first screen's making), the string table, and the image plugin with the images
// the first screens show (the logo, the login fields' icons, the PIN screen's empty avatar), kept by imageNamed.
namespace StartupWarmup {

// Starts the reads; once, after the application object exists.
void start();

} // namespace StartupWarmup
