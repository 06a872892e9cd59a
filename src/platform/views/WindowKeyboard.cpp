#include "platform/views/WindowKeyboard.h"

#include "platform/views/ScreenFocus.h"
#include "platform/views/ViewController.h"
#include "platform/views/WindowOverlays.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWidget>

namespace {

// The screen a widget lies on: its nearest view controller.
const QWidget *nearestScreenOf(const QWidget *widget)
{
    const QWidget *screen = widget->parentWidget();
    while (screen && !qobject_cast<const ViewController *>(screen))
        screen = screen->parentWidget();
    return screen;
}

bool isKeyboardEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride
        || type == QEvent::InputMethod;
}

bool isWithin(const QWidget *alert, const QWidget *widget)
{
    return widget && (widget == alert || alert->isAncestorOf(widget));
}

// As Tab chooses among a window's widgets, leaving out those of a covered screen.
bool takesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() && !widget->focusProxy()
        && ViewController::takesKeys(widget);
}

bool isTab(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Return presses the button the keyboard is on, as Space does; a switch's Return stays the form's.
bool pressedByReturn(QWidget *target, const QKeyEvent *key)
{
    auto *button = qobject_cast<QAbstractButton *>(target);
    if (!button || qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)
        || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    button->click();
    return true;
}

bool isTabReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

} // namespace

WindowKeyboard::WindowKeyboard(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &WindowKeyboard::focusChanged);
}

bool WindowKeyboard::isWithinAlert(const QWidget *widget) const
{
    for (; widget; widget = widget->parentWidget()) {
        if (WindowOverlays::isOverlay(widget))
            return true;
        for (const Held &held : m_alerts) {
            if (held.alert == widget)
                return true;
        }
    }
    return false;
}

bool WindowKeyboard::isCover(const QWidget *widget) const
{
    for (const QPointer<QWidget> &cover : m_covers) {
        if (cover && isWithin(cover, widget))
            return true;
    }
    return false;
}

void WindowKeyboard::focusChanged(QWidget *old, QWidget *now)
{
    // Qt moved the focus on from a control that was disabled or hidden (a button disabled as its press sends), or
    // through a covered screen: the customer is still there, also when the focus then leaves the control Qt chose.
    if (old && now && (!old->isEnabled() || !old->isVisible() || !ViewController::takesKeys(old))) {
        m_movedTo = now;
        return;
    }
    if (!now && old == m_movedTo)
        return;
    m_movedTo = nullptr;
    QWidget *last = now ? now : old;
    if (last && !isWithinAlert(last) && !isCover(last))
        m_lastFocus = last;
}

WindowKeyboard::Place WindowKeyboard::placeOf(QWidget *widget)
{
    Place place{widget, {}};
    if (!widget)
        return place;
    // The controls after it on its own screen: another screen's (one made while a loader covered this one) has its
    // own first focus.
    const QWidget *screen = nearestScreenOf(widget);
    // Enough for the controls of a screen after the widget; the chain goes round the whole window.
    constexpr int most = 100;
    for (QWidget *next = widget->nextInFocusChain(); next && next != widget && place.after.size() < most;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && (!screen || screen->isAncestorOf(next)))
            place.after.append(next);
    }
    return place;
}

WindowKeyboard *WindowKeyboard::shared()
{
    // The application's child: it goes with the application it filters.
    static QPointer<WindowKeyboard> keyboard;
    if (!keyboard)
        keyboard = new WindowKeyboard(qApp);
    return keyboard;
}

void WindowKeyboard::install()
{
    shared();
}

void WindowKeyboard::hold(QWidget *alert)
{
    WindowKeyboard *keyboard = shared();
    keyboard->m_alerts.removeIf([alert](const Held &held) { return held.alert == alert; });
    QWidget *before = keyboard->m_lastFocus;
    keyboard->m_alerts.append(Held{alert, placeOf(isWithin(alert, before) ? nullptr : before)});
    if (!isWithin(alert, QApplication::focusWidget()))
        alert->setFocus(Qt::OtherFocusReason);
}

void WindowKeyboard::release(QWidget *alert)
{
    WindowKeyboard *keyboard = shared();
    Place before;
    keyboard->m_alerts.removeIf([alert, &before](const Held &held) {
        if (held.alert == alert)
            before = held.focusBefore;
        return held.alert == alert;
    });
    QWidget *focus = QApplication::focusWidget();
    if (focus && !isWithin(alert, focus))
        return;
    // The alert under it has the keys again; after the last, the widget that had them, while it can take them.
    focusBack(alert->window(), owner(alert->window()) ? Place() : before, Qt::PopupFocusReason);
}

void WindowKeyboard::cover(QWidget *cover)
{
    WindowKeyboard *keyboard = shared();
    keyboard->m_covers.removeIf([](const QPointer<QWidget> &shown) { return !shown; });
    if (keyboard->m_covers.isEmpty())
        keyboard->m_focusBeforeCover = placeOf(keyboard->m_lastFocus);
    if (!keyboard->m_covers.contains(cover))
        keyboard->m_covers.append(cover);
    if (!owner(cover->window()))
        cover->setFocus(Qt::OtherFocusReason);
}

void WindowKeyboard::uncover(QWidget *cover)
{
    if (!qApp)
        return;
    WindowKeyboard *keyboard = shared();
    keyboard->m_covers.removeIf([cover](const QPointer<QWidget> &shown) { return !shown || shown == cover; });
    const Place before = keyboard->m_focusBeforeCover;
    if (keyboard->m_covers.isEmpty())
        keyboard->m_focusBeforeCover = Place();
    if (isWithin(cover, QApplication::focusWidget()))
        focusBack(cover->window(), before, Qt::OtherFocusReason);
}

void WindowKeyboard::replace(QWidget *old, QWidget *now)
{
    WindowKeyboard *keyboard = shared();
    if (keyboard->m_lastFocus != old)
        return;
    keyboard->m_lastFocus = now;
    if (keyboard->m_focusBeforeCover.widget == old)
        keyboard->m_focusBeforeCover.widget = now;
    for (Held &held : keyboard->m_alerts) {
        if (held.focusBefore.widget == old)
            held.focusBefore.widget = now;
    }
    QWidget *focus = QApplication::focusWidget();
    if ((focus == old || (focus && focus == keyboard->m_movedTo)) && now->isEnabled() && now->isVisible())
        now->setFocus(Qt::OtherFocusReason);
}

void WindowKeyboard::focusBack(QWidget *window, QWidget *before, Qt::FocusReason reason)
{
    focusBack(window, placeOf(before), reason);
}

void WindowKeyboard::focusBack(QWidget *window, const Place &before, Qt::FocusReason reason)
{
    QWidget *target = before.widget;
    if (target && (target->window() != window || !ViewController::takesKeys(target)))
        target = nullptr; // its screen is covered or gone: the screen in front has the keys
    else if (target && (!target->isVisible() || !target->isEnabled())) {
        target = nextOutsideAlerts(window, target);
        if (target && ScreenFocus::isDestructive(target))
            target = nullptr; // never pressed by the customer: no early Return may reach it
    } else if (!target) {
        for (const QPointer<QWidget> &after : before.after) {
            if (after && after->window() == window && takesTab(after)) {
                target = after;
                break;
            }
        }
    }
    if (target)
        target->setFocus(reason);
    else
        focusFront(window);
    // Where the customer was, while the control there is disabled or hidden for a while.
    if (target != before.widget && before.widget && ViewController::takesKeys(before.widget)) {
        shared()->m_lastFocus = before.widget;
        shared()->m_movedTo = target;
    }
}

QWidget *WindowKeyboard::nextOutsideAlerts(QWidget *window, QWidget *from)
{
    // An alert going away still shows while it gives the focus back.
    QWidget *first = nextWithin(window, from, true);
    for (QWidget *next = first; next; next = nextWithin(window, next, true)) {
        if (!shared()->isWithinAlert(next))
            return next;
        if (nextWithin(window, next, true) == first)
            break;
    }
    return nullptr;
}

QWidget *WindowKeyboard::nextWithin(QWidget *area, QWidget *from, bool forward)
{
    QWidget *widget = from;
    do {
        widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (isWithin(area, widget) && takesTab(widget))
            return widget;
    } while (widget && widget != from);
    return nullptr;
}

bool WindowKeyboard::covers(const QWidget *widget)
{
    return widget && shared()->isCover(widget);
}

QWidget *WindowKeyboard::owner(const QWidget *window)
{
    WindowKeyboard *keyboard = shared();
    keyboard->m_alerts.removeIf([](const Held &held) { return !held.alert; });
    for (auto it = keyboard->m_alerts.crbegin(); it != keyboard->m_alerts.crend(); ++it) {
        QWidget *alert = it->alert;
        if (alert->isVisible() && alert->window() == window)
            return alert;
    }
    return nullptr;
}

void WindowKeyboard::focusFront(QWidget *window)
{
    if (QWidget *alert = owner(window)) {
        alert->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ViewController *front = ViewController::frontScreen(window)) {
        focusFirstOf(front);
    } else if (QWidget *focus = window->focusWidget()) {
        focus->clearFocus();
    }
}

void WindowKeyboard::focusFirstOf(QWidget *screen)
{
    // The screen's own first focus: its first field, else its first control that destroys nothing.
    QWidget *first = ScreenFocus::firstField(screen);
    QWidget *const start = first ? nullptr : nextWithin(screen, screen, true);
    for (QWidget *control = start; control && !first;) {
        if (!ScreenFocus::isDestructive(control))
            first = control;
        control = nextWithin(screen, control, true);
        if (control == start)
            break;
    }
    (first ? first : screen)->setFocus(Qt::OtherFocusReason);
}

quint64 WindowKeyboard::lastKeyPressTime()
{
    return shared()->m_lastKeyPressTime;
}

bool WindowKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Heard again as the key goes up to the parents: the same time.
    if (type == QEvent::KeyPress)
        m_lastKeyPressTime = static_cast<QKeyEvent *>(event)->timestamp();
    if ((type != QEvent::FocusIn && type != QEvent::EnabledChange && !isKeyboardEvent(type))
        || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (type == QEvent::EnabledChange) {
        // The control the customer was on is enabled again (its press has ended): the focus Qt or an alert's end
        // moved on from it comes back.
        if (target == m_lastFocus && target->isEnabled() && m_movedTo && QApplication::focusWidget() == m_movedTo
            && target->isVisible() && ViewController::takesKeys(target))
            target->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (type == QEvent::FocusIn) {
        if (ViewController::takesKeys(target))
            return false;
        // The focus chain led into a covered screen: Tab goes on to the next widget that takes keys, anything else
        // brings the focus to the front. The covered widget never hears of it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *next =
            isTabReason(reason) ? nextWithin(target->window(), target, reason == Qt::TabFocusReason) : nullptr;
        if (next)
            next->setFocus(reason);
        else
            focusFront(target->window());
        return true;
    }
    if (QWidget *alert = owner(target->window()))
        return filterAlertKey(alert, target, event);
    if (ViewController::takesKeys(target))
        return type == QEvent::KeyPress && pressedByReturn(target, static_cast<QKeyEvent *>(event));
    // A key for a covered screen is dropped; where the focus is there still, the screen in front takes it for the
    // next key (while a screen still leaves, none is in front, and the focus waits where it is).
    if (type == QEvent::ShortcutOverride)
        event->accept();
    if (QWidget *focus = target->window()->focusWidget();
        focus && !ViewController::takesKeys(focus) && ViewController::frontScreen(target->window()))
        focusFront(target->window());
    return true;
}

bool WindowKeyboard::filterAlertKey(QWidget *alert, QWidget *target, QEvent *event)
{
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
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        QWidget *from = QApplication::focusWidget();
        if (!isWithin(alert, from))
            from = alert;
        if (QWidget *next = nextWithin(alert, from, forward))
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}
