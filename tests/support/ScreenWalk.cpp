#include "support/ScreenWalk.h"

#include "platform/views/SearchBar.h"
#include "platform/views/ViewController.h"
#include "support/FocusRingContrast.h"
#include "support/KeyboardDriver.h"

#include <QApplication>
#include <QMetaObject>

namespace {

QString named(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    const QString name = widget->accessibleName().isEmpty() ? widget->objectName() : widget->accessibleName();
    return QString::fromLatin1(widget->metaObject()->className()) + (name.isEmpty() ? QString() : u' ' + name);
}

QRect inWindow(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

// The part of the widget its parents leave in view, in the window's coordinates.
QRect shownPart(const QWidget *widget)
{
    QRect shown = inWindow(widget);
    for (const QWidget *parent = widget->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget())
        shown &= inWindow(parent);
    return shown & widget->window()->rect();
}

bool takesText(const QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_InputMethodEnabled) || !(widget->focusPolicy() & Qt::TabFocus)
        || !widget->isVisible() || !widget->isEnabled())
        return false;
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const SearchBar *>(parent))
            return false;
    }
    return true;
}

// Whether a shows before b as one reads: its row above b's, or on the same row to its left.
bool readBefore(const QRect &a, const QRect &b)
{
    const bool sameRow = (a.center().y() >= b.top() && a.center().y() <= b.bottom())
        || (b.center().y() >= a.top() && b.center().y() <= a.bottom());
    return sameRow ? a.x() < b.x() : a.center().y() < b.center().y();
}

// What a stop must be, wherever the walk meets it.
QString faultOf(QWidget *stop)
{
    if (!stop)
        return QStringLiteral("the focus went nowhere");
    if (!stop->isVisible() || shownPart(stop).isEmpty())
        return named(stop) + QStringLiteral(" does not show");
    if (!ViewController::takesKeys(stop))
        return named(stop) + QStringLiteral(" lies on a covered screen");
    const QPoint middle = shownPart(stop).center();
    if (!stop->window()->rect().contains(middle))
        return named(stop) + QStringLiteral(" lies outside the window");
    QWidget *top = stop->window()->childAt(middle);
    if (top && top != stop && !stop->isAncestorOf(top) && !top->isAncestorOf(stop))
        return named(stop) + QStringLiteral(" is covered by ") + named(top);
    // A ring must stand out from what it is drawn on by at least 3:1. A screen that takes the keys itself (a PIN
    // pad's) shows them in its own way and is not ringed whole.
    if (qobject_cast<ViewController *>(stop))
        return QString();
    if (const double contrast = FocusRingContrast::of(stop).contrast; contrast < 3.0)
        return named(stop) + QStringLiteral(" shows its ring at a contrast of %1:1").arg(contrast, 0, 'f', 2);
    return QString();
}

} // namespace

ScreenWalk::Walk ScreenWalk::walk(QWidget *screen, int most)
{
    Walk result;
    QList<QWidget *> fields;
    for (QWidget *widget : screen->findChildren<QWidget *>()) {
        if (takesText(widget) && ViewController::takesKeys(widget))
            fields.append(widget);
    }
    QWidget *start = QApplication::focusWidget();
    if (!fields.isEmpty() && !fields.contains(start))
        result.faults.append(QStringLiteral("a form opened with its focus on ") + named(start));

    QWidget *before = start;
    int wraps = 0;
    for (int tab = 0; tab < most; ++tab) {
        KeyboardDriver::press(Qt::Key_Tab);
        QWidget *stop = QApplication::focusWidget();
        if (const QString fault = faultOf(stop); !fault.isEmpty()) {
            result.faults.append(fault);
            break;
        }
        if (result.stops.contains(stop))
            break;
        if (before && before != screen && before->isVisible() && before->window() == stop->window()
            && readBefore(inWindow(stop), inWindow(before)) && ++wraps > 1)
            result.faults.append(named(stop) + QStringLiteral(" comes after ") + named(before)
                                 + QStringLiteral(", below it or to its right"));
        result.stops.append(stop);
        before = stop;
    }
    return result;
}
