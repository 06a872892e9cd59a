#pragma once

#include <QStringList>
#include <functional>

// What the first screen's making would read first, read on worker threads from the start, while the start's own
// work goes on: the system's font list (fontconfig's configuration and caches, more than half of the first screen's
// making) with the string table, and beside it the image plugin with the images the first screen shows, kept by
// imageNamed.
namespace StartupWarmup {

// Starts the reads; once, as soon as the application object exists. The images are asked for on the worker (reading
// the settings there too); those whose drawing needs no font come first: they are drawn while the font list is read.
// Then, on the same worker, madeFromImages: what the first screen makes of them (no widgets, no fonts).
void start(std::function<QStringList()> images, std::function<void()> madeFromImages);

} // namespace StartupWarmup
