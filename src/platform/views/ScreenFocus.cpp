#include "platform/views/ScreenFocus.h"

#include "platform/views/SearchBar.h"
#include "platform/views/ViewController.h"
#include "platform/views/WindowKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QTextEdit>

#include <algorithm>

namespace {

const char destructiveProperty[] = "screenFocusDestructive";

bool isTabKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// A control Tab may stop at now, on a screen in front.
bool isStop(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->isVisible()
        && ViewController::takesKeys(widget);
}

// A field that takes typed text, outside a search bar (a list's filter is not its form).
bool isField(const QWidget *widget)
{
    if (!widget || !widget->testAttribute(Qt::WA_InputMethodEnabled) || !isStop(widget) || !widget->isEnabled())
        return false;
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const SearchBar *>(parent))
            return false;
    }
    return true;
}

// The outermost screen holding the widget (the container of the bar and the screens in front), or null.
QWidget *outermostScreen(QWidget *widget)
{
    QWidget *outermost = nullptr;
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<ViewController *>(widget))
            outermost = widget;
    }
    return outermost;
}

// Puts Tab's stops inside the area in the layout's order: widgets made late (a bar's buttons, a step's rows) and
// forms built in another order come where they show.
void orderTabStops(QWidget *area)
{
    QList<QWidget *> stops;
    for (QWidget *widget : area->findChildren<QWidget *>()) {
        if (isStop(widget))
            stops.append(widget);
    }
    stops = ScreenFocus::inLayoutOrder(stops, area);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

void passTabOn(QObject *object)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(object))
        plain->setTabChangesFocus(true);
    else if (auto *rich = qobject_cast<QTextEdit *>(object))
        rich->setTabChangesFocus(true);
}

} // namespace

ScreenFocus::ScreenFocus(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

ScreenFocus *ScreenFocus::shared()
{
    // The application's child: it goes with the application it filters.
    static QPointer<ScreenFocus> focus;
    if (!focus)
        focus = new ScreenFocus(qApp);
    return focus;
}

void ScreenFocus::screenAppeared(ViewController *screen)
{
    shared();
    for (QWidget *widget : screen->findChildren<QWidget *>())
        passTabOn(widget);
    if (QWidget *area = outermostScreen(screen))
        orderTabStops(area);
    if (!screen->isInFront() || WindowKeyboard::owner(screen->window()))
        return;
    // Left where it is when it is elsewhere: in a side menu, an alert, a screen that took it as it came. A loader
    // holding it, or no field to take it yet, leaves it to the form that shows later.
    const QWidget *focus = QApplication::focusWidget();
    if (WindowKeyboard::covers(focus)) {
        shared()->m_awaitingForm = screen;
    } else if (!focus || focus == screen || focus->isAncestorOf(screen) || screen->isAncestorOf(focus)) {
        focusFirstField(screen);
        if (!isField(QApplication::focusWidget()))
            shared()->m_awaitingForm = screen;
    }
}

void ScreenFocus::checkAwaitedFormLater()
{
    // Coalesced: a form's rows show one by one, and are placed before the next turn.
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    QMetaObject::invokeMethod(this, &ScreenFocus::focusAwaitedForm, Qt::QueuedConnection);
}

void ScreenFocus::focusAwaitedForm()
{
    m_checkQueued = false;
    ViewController *screen = m_awaitingForm;
    // A loader keeps the focus while it shows; as it goes, the screen in front takes its own first focus.
    if (!screen || !screen->isInFront() || WindowKeyboard::owner(screen->window())
        || WindowKeyboard::covers(QApplication::focusWidget()))
        return;
    if (QWidget *field = firstField(screen)) {
        m_awaitingForm = nullptr;
        field->setFocus(Qt::OtherFocusReason);
    }
}

void ScreenFocus::focusFirstField(QWidget *area)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != area && area->isAncestorOf(focus) && !isDestructive(focus))
        return;
    if (QWidget *field = firstField(area))
        field->setFocus(Qt::OtherFocusReason);
    else if (focus && isDestructive(focus))
        area->setFocus(Qt::OtherFocusReason);
}

QWidget *ScreenFocus::firstField(QWidget *area)
{
    QList<QWidget *> fields;
    for (QWidget *widget : area->findChildren<QWidget *>()) {
        if (isField(widget))
            fields.append(widget);
    }
    return fields.isEmpty() ? nullptr : inLayoutOrder(fields, area).constFirst();
}

void ScreenFocus::setDestructive(QWidget *control)
{
    control->setProperty(destructiveProperty, true);
}

bool ScreenFocus::isDestructive(const QWidget *control)
{
    return control->property(destructiveProperty).toBool();
}

QList<QWidget *> ScreenFocus::inLayoutOrder(const QList<QWidget *> &widgets, const QWidget *area)
{
    QSet<const QWidget *> holders;
    const QSet<const QWidget *> all(widgets.cbegin(), widgets.cend());
    for (const QWidget *widget : widgets) {
        for (const QWidget *parent = widget->parentWidget(); parent && parent != area;
             parent = parent->parentWidget()) {
            if (all.contains(parent))
                holders.insert(parent);
        }
    }
    QList<std::pair<QRect, QWidget *>> placed;
    for (QWidget *widget : widgets) {
        const QSize size = holders.contains(widget) ? QSize(widget->width(), 1) : widget->size();
        placed.append({QRect(widget->mapTo(area, QPoint()), size), widget});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &a, const auto &b) { return a.first.center().y() < b.first.center().y(); });
    QList<QWidget *> ordered;
    for (auto start = placed.begin(); start != placed.end();) {
        auto end = std::next(start);
        while (end != placed.end() && end->first.center().y() <= start->first.bottom())
            ++end;
        std::stable_sort(start, end, [](const auto &a, const auto &b) { return a.first.x() < b.first.x(); });
        for (auto it = start; it != end; ++it)
            ordered.append(it->second);
        start = end;
    }
    return ordered;
}

bool ScreenFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        passTabOn(watched);
        break;
    case QEvent::Show:
        if (m_awaitingForm && watched->isWidgetType() && m_awaitingForm->isAncestorOf(static_cast<QWidget *>(watched)))
            checkAwaitedFormLater();
        break;
    case QEvent::MouseButtonPress:
        // The customer chose where to be: a form showing later leaves the focus there.
        if (event->spontaneous())
            m_awaitingForm = nullptr;
        break;
    case QEvent::KeyPress:
        if (event->spontaneous())
            m_awaitingForm = nullptr;
        // Before Qt follows the chain; an alert's Tab goes round the alert only.
        if (watched->isWidgetType() && isTabKey(static_cast<QKeyEvent *>(event))) {
            auto *target = static_cast<QWidget *>(watched);
            if (QWidget *area = outermostScreen(target); area && !WindowKeyboard::owner(target->window()))
                orderTabStops(area);
        }
        break;
    case QEvent::FocusIn:
        // A loader going hands the focus back to what had it before the screen came: the form's field takes it.
        if (m_awaitingForm)
            checkAwaitedFormLater();
        if (const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            watched->isWidgetType() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            auto *widget = static_cast<QWidget *>(watched);
            for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
                if (auto *scroll = qobject_cast<QScrollArea *>(parent);
                    scroll && scroll->widget() && scroll->widget()->isAncestorOf(widget))
                    scroll->ensureWidgetVisible(widget, 0, 0);
            }
        }
        break;
    default:
        break;
    }
    return false;
}
