#include "platform/views/AlertKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool isKeyboardEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride
        || type == QEvent::InputMethod;
}

bool isWithin(const QWidget *alert, const QWidget *widget)
{
    return widget && (widget == alert || alert->isAncestorOf(widget));
}

// As Tab chooses among a window's widgets.
bool takesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled()
        && !widget->focusProxy();
}

// The next (or previous) of the alert's controls that Tab reaches; the focus stays where it is when there is none.
void moveFocusWithin(QWidget *alert, bool forward)
{
    QWidget *from = QApplication::focusWidget();
    if (!isWithin(alert, from))
        from = alert;
    QWidget *widget = from;
    do {
        widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (isWithin(alert, widget) && takesTab(widget)) {
            widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (widget && widget != from);
}

bool isTab(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

AlertKeyboard::AlertKeyboard(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

AlertKeyboard *AlertKeyboard::shared()
{
    // The application's child: it goes with the application it filters.
    static QPointer<AlertKeyboard> keyboard;
    if (!keyboard)
        keyboard = new AlertKeyboard(qApp);
    return keyboard;
}

void AlertKeyboard::hold(QWidget *alert)
{
    AlertKeyboard *keyboard = shared();
    keyboard->m_alerts.removeAll(alert);
    keyboard->m_alerts.append(alert);
    if (!isWithin(alert, QApplication::focusWidget()))
        alert->setFocus(Qt::OtherFocusReason);
}

void AlertKeyboard::release(QWidget *alert)
{
    AlertKeyboard *keyboard = shared();
    keyboard->m_alerts.removeAll(alert);
    // The alert under it has the keys again.
    QWidget *previous = owner(alert->window());
    if (previous && isWithin(alert, QApplication::focusWidget()))
        previous->setFocus(Qt::OtherFocusReason);
}

QWidget *AlertKeyboard::owner(const QWidget *window)
{
    AlertKeyboard *keyboard = shared();
    keyboard->m_alerts.removeAll(nullptr);
    for (auto it = keyboard->m_alerts.crbegin(); it != keyboard->m_alerts.crend(); ++it) {
        QWidget *alert = *it;
        if (alert->isVisible() && alert->window() == window)
            return alert;
    }
    return nullptr;
}

bool AlertKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (!isKeyboardEvent(event->type()) || !watched->isWidgetType() || m_alerts.isEmpty())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    QWidget *alert = owner(target->window());
    if (!alert)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken as a plain key: no shortcut of the window fires behind the alert.
        event->accept();
        return true;
    }
    if (!isWithin(alert, target)) {
        // A key for the screen under the alert, or one the alert's controls passed up to their parents. Where the
        // focus had left the alert (a loader took it), the key was meant for the alert: the focus comes back and
        // the key goes with it.
        QWidget *window = alert->window();
        if (!isWithin(alert, window->focusWidget())) {
            alert->setFocus(Qt::OtherFocusReason);
            QWidget *focus = window->focusWidget();
            if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && isWithin(alert, focus))
                QCoreApplication::sendEvent(focus, event);
        }
        return true;
    }
    if (event->type() == QEvent::KeyPress && isTab(static_cast<QKeyEvent *>(event))) {
        const auto *key = static_cast<QKeyEvent *>(event);
        moveFocusWithin(alert, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    return false;
}
