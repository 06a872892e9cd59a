/*
 * Turns the input method's two change signals into keyboard notifications. Both signals lead to
 * keyboardChanged(), which uses the remembered visibility to drop changes made while the keyboard
 * is down, posts will show or will hide at once, and leaves did show to a timer.
 */
#include "platform/views/KeyboardObserver.h"

#include "platform/NotificationCenter.h"
#include "platform/views/ViewAnimation.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QTimer>

namespace {
// The keyboard of the platform slides in and out in a quarter of a second.
constexpr double keyboardAnimationSeconds = 0.25;
} // namespace

KeyboardObserver::KeyboardObserver()
{
    QInputMethod *input = QGuiApplication::inputMethod();
    auto changed = [this, input] { keyboardChanged(input->isVisible(), input->keyboardRectangle()); };
    connect(input, &QInputMethod::visibleChanged, this, changed);
    connect(input, &QInputMethod::keyboardRectangleChanged, this, changed);
}

KeyboardObserver *KeyboardObserver::shared()
{
    static KeyboardObserver observer;
    return &observer;
}

void KeyboardObserver::keyboardChanged(bool visible, const QRectF &frame)
{
    // A rectangle that changes while the keyboard stays down is not worth a notification.
    if (!visible && !m_visible)
        return;
    m_visible = visible;
    const double duration = ViewAnimation::isInstant() ? 0.0 : keyboardAnimationSeconds;
    if (!visible) {
        post(willHideNotification, frame, duration);
        return;
    }
    post(willShowNotification, frame, duration);
    // The visibility is looked at again when the timer fires: a keyboard that went down during the
    // slide gets no did show.
    QTimer::singleShot(ViewAnimation::milliseconds(duration), this, [this, frame, duration] {
        if (m_visible)
            post(didShowNotification, frame, duration);
    });
}

void KeyboardObserver::post(const QString &name, const QRectF &frame, double duration)
{
    NotificationCenter::defaultCenter()->post(name, nullptr, {{frameEndKey, frame}, {animationDurationKey, duration}});
}
