#pragma once

#include <Qt>

#include <functional>

class QWidget;

// A customer with the keyboard alone: Tab to a control, then a key on whatever has the focus.
namespace KeyboardDriver {

// Presses Tab until the keyboard is on the widget the test waits for; false when that many Tabs never got there.
bool tabTo(const std::function<QWidget *()> &wanted, int most = 60);
// A key on the widget that has the focus (the key window when none has).
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace KeyboardDriver
