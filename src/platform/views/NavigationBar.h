#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class NavigationItem;
class QAction;
class QLabel;
class QToolButton;

// The bar at the top of a navigation stack, or of a screen that has its own: the title (or title view) of the
// top item in the middle, its bar buttons at the sides, and, when there is an item below it, a back button
// titled from that item. Colours start from appearance(); those it leaves unset come from the palette: the bar
// in Highlight, its title and items in HighlightedText (the brand's green bar with white items).
class NavigationBar : public QWidget
{
    Q_OBJECT

public:
    struct Appearance
    {
        QColor barTintColor;
        QColor tintColor;
        QColor titleColor;
    };
    // What every bar made from now on starts with.
    static Appearance &appearance();
    static constexpr int barHeight = 44;

    explicit NavigationBar(QWidget *parent = nullptr);

    // Either may be null; the bar follows later changes of both.
    void setItems(NavigationItem *topItem, NavigationItem *backItem);
    NavigationItem *topItem() const;

    QColor barTintColor() const;
    void setBarTintColor(const QColor &color);
    QColor tintColor() const;
    void setTintColor(const QColor &color);
    QColor titleColor() const;
    void setTitleColor(const QColor &color);
    // A transparent bar draws no background and no shadow line, and the content runs under it.
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    QSize sizeHint() const override;

Q_SIGNALS:
    void backButtonClicked();
    void transparentChanged(bool transparent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void layoutItems();
    // A bar button in the bar's look, with nothing on it yet.
    QToolButton *newBarButton();
    QToolButton *makeButton(QAction *action);
    QToolButton *makeBackButton(const QString &title);
    QString buttonStyle() const;

    Appearance m_style;
    bool m_transparent = false;
    QPointer<NavigationItem> m_topItem;
    QPointer<NavigationItem> m_backItem;
    QLabel *m_title = nullptr;
    QPointer<QWidget> m_titleView;
    QList<QToolButton *> m_leftButtons;
    QList<QToolButton *> m_rightButtons;
    // The actions of the buttons shown: only their changes rebuild the bar, not those of a screen below.
    QList<QPointer<QAction>> m_watchedActions;
};
