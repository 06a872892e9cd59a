/*
 * Adds view operations to any QWidget without a subclass, keeping what they set on the widget
 * itself: the tag as a dynamic property, the colours in its palette. viewWithTag walks the tree
 * through subviews, so it leaves out the same windows and layers.
 */
#include "platform/views/View.h"

#include "platform/views/CellLabel.h"
#include "platform/views/ViewLayer.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {
const char *const tagProperty = "tag";
}

int View::tag(const QWidget *view)
{
    // An unset property converts to 0, so a search for tag 0 also finds views that were never
    // tagged.
    return view->property(tagProperty).toInt();
}

void View::setTag(QWidget *view, int tag)
{
    view->setProperty(tagProperty, tag);
}

QWidget *View::viewWithTag(QWidget *view, int tag)
{
    if (View::tag(view) == tag)
        return view;
    for (QWidget *child : subviews(view)) {
        if (QWidget *found = viewWithTag(child, tag))
            return found;
    }
    return nullptr;
}

QList<QWidget *> View::subviews(const QWidget *view)
{
    QList<QWidget *> result;
    for (QObject *child : view->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // A dialog can be a child object of the view and still be a window of its own, which is no
        // part of its content.
        if (widget && !widget->isWindow() && !qobject_cast<ViewLayer *>(widget))
            result.append(widget);
    }
    return result;
}

void View::setBackgroundColor(QWidget *view, const QColor &color)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    // Qt paints the palette's window colour only with this on; any alpha above 0 turns it on.
    view->setAutoFillBackground(color.alpha() > 0);
}

void View::removeFromSuperview(QWidget *view)
{
    view->hide();
    // Without a parent the widget is no longer deleted along with the old one, so its holder must
    // delete it or give it a new parent.
    view->setParent(nullptr);
}

bool View::endEditing(QWidget *view)
{
    QWidget *focus = QApplication::focusWidget();
    // isAncestorOf is false for the widget itself, hence the separate comparison.
    if (!focus || (focus != view && !view->isAncestorOf(focus)))
        return false;
    focus->clearFocus();
    return true;
}

namespace {

QLabel *withTextLook(QLabel *label, int pixelSize, const QColor &color)
{
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

QString View::buttonTitle(const QString &text)
{
    // "A & B" becomes "A && B", which a button draws as "A & B".
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QLabel *View::plainLabel(QWidget *parent, int pixelSize, const QColor &color)
{
    return withTextLook(new ElidingLabel(parent), pixelSize, color);
}

QLabel *View::cellLabel(QWidget *parent, int pixelSize, const QColor &color)
{
    return withTextLook(new CellLabel(parent), pixelSize, color);
}
