#pragma once

#include <QString>

#include <functional>

class QWidget;

// For the cold-start benchmark: once the window has been painted for the first time and the event loop is
// idle after it, prints "ready VmHWM <kB> <what shows>" (the peak resident memory, and what describe says is
// on screen) on stdout and quits with status 0.
namespace ReadyProbe {

void install(QWidget *window, std::function<QString()> describe = {});
// The process's peak resident memory in kB (VmHWM), or -1 where the system does not say.
long long peakMemoryKb();

} // namespace ReadyProbe
