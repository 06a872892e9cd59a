#pragma once

#include "platform/views/GestureRecognizer.h"

#include <QObject>
#include <QPointer>

class ViewController;

// Makes room for the keyboard on a dialog shown over a screen: while the keyboard shows, the dialog shrinks by its
// height when it would reach under it, and a tap on the dialog closes the keyboard; it grows back when the keyboard
// hides.
class AlertKeyboardRoom : public QObject
{
public:
    // Keyboard shrink and grow, in seconds.
    static constexpr double keyboardSeconds = 0.6;

    // The dialog owns it.
    explicit AlertKeyboardRoom(ViewController *dialog);

    // The dialog is put away: a tap on it no longer closes the keyboard.
    void reset();

private:
    void didShowKeyboard(const QRectF &keyboard);
    void didHideKeyboard();

    ViewController *m_dialog;
    QPointer<GestureRecognizer> m_dismissKeyboardGesture;
};
