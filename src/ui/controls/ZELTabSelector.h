#pragma once

#include "platform/views/ViewLayer.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPointer>
#include <QScrollArea>

class QAbstractButton;
class ZELTabSelectorDataSource;
class ZELTabSelectorDelegate;

// A horizontal strip of tab buttons with a bar under the selected one. Everything it shows comes from its data
// source; selections go to its delegate, which also decides whether the strip scrolls through tabs wider than
// itself. The owner sets both, lets the strip take its final size, then calls reloadData().
// The data source and the delegate are not owned and must outlive the strip or be taken off it.
class ZELTabSelector : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr double defaultFontPointSize = 15;
    static constexpr double defaultBottomBarSize = 2;
    // How long the bar takes to slide to a tab, in seconds.
    static constexpr double barMoveSeconds = 0.25;

    explicit ZELTabSelector(QWidget *parent = nullptr);

    ZELTabSelectorDataSource *tabSelectorDatasource() const { return m_dataSource; }
    void setTabSelectorDatasource(ZELTabSelectorDataSource *dataSource) { m_dataSource = dataSource; }
    ZELTabSelectorDelegate *tabSelectorDelegate() const { return m_delegate; }
    void setTabSelectorDelegate(ZELTabSelectorDelegate *delegate) { m_delegate = delegate; }

    // The tab last tapped; kept in range by reloadData.
    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }
    // The bar under the selected tab: made by the first reload with tabs, dropped by a reload without.
    ViewLayer *bottomLayer() const { return m_bottomLayer; }
    // Where the bar is going (its centre).
    QPointF layerPos() const { return m_layerPos; }
    void setLayerPos(const QPointF &position) { m_layerPos = position; }
    // When set, selectTabAtIndex leaves the titles' looks alone.
    bool isSpecialView() const { return m_specialView; }
    void setSpecialView(bool special) { m_specialView = special; }

    // Asked afresh on every read: the data source's (or the delegate's) answer, else the default.
    qint64 numberOfTabs() const;
    QColor tabSelectorBackgroundColor() const; // clear
    QColor tabColor() const;                   // black: the bar
    QColor titleColor() const;                 // black
    QColor selectedTabTitleColor() const;      // titleColor()
    double fontPointSize() const;              // 15
    QFont tabFont() const;                     // the system font of fontPointSize()
    QFont selectedTabFont() const;             // the bold system font of fontPointSize()
    double bottomBarSize() const;              // 2
    // One point more than an even share of the width, or the data source's width when that is larger; 0 without
    // tabs.
    double btnWidth() const;
    bool isTabScrollable() const; // false

    // The data source's title looked up in the string table; a title with no entry is shown as it is.
    QString titleAtIndex(qint64 index) const;
    // Off by default. On, titles are shown as given, never looked up: for names the customer chose.
    bool showsTitlesAsGiven() const { return m_showsTitlesAsGiven; }
    void setShowsTitlesAsGiven(bool asGiven) { m_showsTitlesAsGiven = asGiven; }

    // The tabs (the content's subviews, tab i at i) and the bar live in the content view, which scrolls.
    QWidget *contentView() const { return widget(); }
    QSize contentSize() const;
    int contentOffset() const;
    bool isScrollEnabled() const { return m_scrollEnabled; }

    // Rebuilds the tabs and the bar from the data source and selects the recorded tab.
    void reloadData();
    // Moves the bar under tab i, scrolls the tab into view and restyles the titles, telling nobody. An index past
    // the tabs only moves the bar; a negative one is ignored.
    void selectTabAtIndex(qint64 index);
    // Selects tab i as a tap would and tells the delegate it was selected; the recorded index stays.
    void pressedTabAtIndex(qint64 index);
    // A tab's tap: deselects the recorded tab, records and selects this one.
    void pressedTab(QAbstractButton *tab);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void cleanView();
    // Tab i in the selected look, every other in the plain one.
    void restyleTabs(qint64 selected);
    void scrollTabIntoView(qint64 index);
    QList<QAbstractButton *> tabs() const;

    ZELTabSelectorDataSource *m_dataSource = nullptr;
    ZELTabSelectorDelegate *m_delegate = nullptr;
    qint64 m_index = 0;
    QPointer<ViewLayer> m_bottomLayer;
    QPointF m_layerPos;
    bool m_specialView = false;
    bool m_showsTitlesAsGiven = false;
    bool m_scrollEnabled = false;
    // A drag across the tabs scrolls the strip instead of tapping.
    QPoint m_dragStart;
    int m_dragStartOffset = 0;
    bool m_dragging = false;
};
