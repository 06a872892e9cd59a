#pragma once

#include <QStringList>
#include <functional>

// What the first screen's making would read first, read on worker threads from the start, while the start's own
// work goes on: the system's font list (fontconfig's configuration and caches, more than half of the first screen's
// making), and beside it the image plugin with the images the first screen shows, kept by imageNamed, and the string
// table.
namespace StartupWarmup {

// Starts reading fontconfig's configuration and caches, which needs no application object: first thing in main, so
// that it runs while the application object is made.
void readFontConfiguration();

// Starts the reads; once, as soon as the application object exists. Qt's font list is filled once the configuration
// is read. The images are asked for on the worker (reading the settings there too) in the order the first screen asks
// for them, the string table after them: the screen asks for its first image before its first text. Their drawing
// needs no font. Then, on the same worker, madeFromImages: what the first screen makes of them (no widgets, no fonts).
void start(std::function<QStringList()> images, std::function<void()> madeFromImages);

} // namespace StartupWarmup
