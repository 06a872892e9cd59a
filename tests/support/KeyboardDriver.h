#pragma once

#include <QString>
#include <Qt>

#include <functional>

class QWidget;

// A customer with the keyboard alone: Tab to a control, then a key on whatever has the focus.
namespace KeyboardDriver {

// Presses Tab until the keyboard is on the widget the test waits for; false when that many Tabs never got there.
bool tabTo(const std::function<QWidget *()> &wanted, int most = 60);
// A key on the widget that has the focus (the key window when none has).
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Text typed key by key, each to whatever has the focus as it comes (the key window when nothing has).
void type(const QString &text);
// Text put into the widget as a customer puts it: typed, as an emoji keyboard gives a character (a family with its
// joiners in one key), or pasted from the clipboard with the paste keys.
void enter(QWidget *widget, const QString &text, bool pasted);
// Digits (and "\r" for Return) typed as the platform times a customer's keys: the first at the given time (ms on
// the clock of key events), each next one step later, each to whatever has the focus as it comes. The time of the
// last key.
quint64 typeAt(const QString &keys, quint64 time, quint64 step);

} // namespace KeyboardDriver
