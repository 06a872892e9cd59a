/*
 * Stores a screen's bar content and emits changed() after each value is set, even when it equals
 * the old one, so that a listener reads the new state.
 */
#include "platform/views/NavigationItem.h"

#include <QWidget>

void NavigationItem::setTitle(const QString &title)
{
    m_title = title;
    Q_EMIT changed();
}

QWidget *NavigationItem::titleView() const
{
    // Null once the view has been destroyed, since the member is a QPointer.
    return m_titleView;
}

void NavigationItem::setTitleView(QWidget *view)
{
    m_titleView = view;
    Q_EMIT changed();
}

void NavigationItem::setLeftBarButtonItems(const QList<QAction *> &items)
{
    m_left = items;
    Q_EMIT changed();
}

void NavigationItem::setLeftBarButtonItem(QAction *item)
{
    // Null clears the side: the list becomes empty and does not hold a null action.
    setLeftBarButtonItems(item ? QList<QAction *>{item} : QList<QAction *>{});
}

void NavigationItem::setRightBarButtonItems(const QList<QAction *> &items)
{
    m_right = items;
    Q_EMIT changed();
}

void NavigationItem::setRightBarButtonItem(QAction *item)
{
    setRightBarButtonItems(item ? QList<QAction *>{item} : QList<QAction *>{});
}

void NavigationItem::setBackTitle(const std::optional<QString> &title)
{
    m_backTitle = title;
    Q_EMIT changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    Q_EMIT changed();
}
