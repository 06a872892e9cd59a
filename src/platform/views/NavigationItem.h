#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QAction;
class QWidget;

// What a screen shows in the navigation bar while it is on top: a title (or a title view), bar buttons on
// the left and on the right, and, for the screens pushed after it, the title of their back button.
// Bar buttons are actions (text or icon, enabled state, triggered); the item does not own them.
class NavigationItem : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QWidget *titleView() const;
    // Shown in place of the title; the bar takes it while the item is on top.
    void setTitleView(QWidget *view);

    QList<QAction *> leftBarButtonItems() const { return m_left; }
    void setLeftBarButtonItems(const QList<QAction *> &items);
    void setLeftBarButtonItem(QAction *item);
    QList<QAction *> rightBarButtonItems() const { return m_right; }
    void setRightBarButtonItems(const QList<QAction *> &items);
    void setRightBarButtonItem(QAction *item);

    // The back button of the next screen shows this title ("" shows the arrow alone); unset, it shows the
    // title of this item.
    std::optional<QString> backTitle() const { return m_backTitle; }
    void setBackTitle(const std::optional<QString> &title);

    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QPointer<QWidget> m_titleView;
    QList<QAction *> m_left;
    QList<QAction *> m_right;
    std::optional<QString> m_backTitle;
    bool m_hidesBackButton = false;
};
