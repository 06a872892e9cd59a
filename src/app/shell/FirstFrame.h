#pragma once

#include <functional>

class QWidget;

// What the start leaves until its first screen shows: the work runs from the event loop once any widget of the app
// has been painted for the first time, after that paint.
namespace FirstFrame {

// Nothing runs when the window goes before it is painted.
void after(QWidget *window, std::function<void()> work);

} // namespace FirstFrame
