#pragma once

#include <QObject>
#include <QRectF>
#include <QString>

// Posts the keyboard notifications on the default notification centre from the input method's visibility
// and keyboard rectangle: will show and, once the keyboard has slid in, did show (again when its rectangle
// changes while it is up), and will hide. Their user info holds the keyboard's end frame (QRectF, window
// coordinates) and the animation duration (double, seconds). A desktop without an on-screen keyboard never
// sends them.
class KeyboardObserver : public QObject
{
    Q_OBJECT

public:
    static inline const QString willShowNotification = QStringLiteral("KeyboardWillShowNotification");
    static inline const QString didShowNotification = QStringLiteral("KeyboardDidShowNotification");
    static inline const QString willHideNotification = QStringLiteral("KeyboardWillHideNotification");
    static inline const QString frameEndKey = QStringLiteral("KeyboardFrameEnd");
    static inline const QString animationDurationKey = QStringLiteral("KeyboardAnimationDuration");

    // Made, and so observing, on first use; the window uses it.
    static KeyboardObserver *shared();

    // What the input method reports, also how tests play a keyboard.
    void keyboardChanged(bool visible, const QRectF &frame);

private:
    KeyboardObserver();
    void post(const QString &name, const QRectF &frame, double duration);

    bool m_visible = false;
};
