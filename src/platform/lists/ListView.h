#pragma once

#include "platform/lists/CellReuseQueue.h"
#include "platform/lists/IndexPath.h"

#include <QAbstractScrollArea>
#include <QMap>
#include <QPointer>

class EmptyDataSetDelegate;
class EmptyDataSetSource;
class EmptyDataSetView;
class ReusableCell;
class ScrollViewDelegate;

// What TableView and CollectionView share: a scroll area whose visible rows are the only ones with cell widgets,
// taken from a reuse queue and given back when their rows scroll away; single selection by tapping; scrolling
// by wheel, scroll bar or drag; row insertion and deletion; and the empty-state overlay.
// Data sources and delegates are not owned and must outlive the list or be taken off it.
class ListView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class ScrollPosition { None, Top, Middle, Bottom };

    explicit ListView(QWidget *parent = nullptr);
    ~ListView() override;

    // Gives back every shown cell and asks the data source afresh; the selection is cleared.
    void reloadData();

    int numberOfSections() const;

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows);

    QPoint contentOffset() const;
    void setContentOffset(const QPoint &offset);
    QSize contentSize() const;

    EmptyDataSetSource *emptyDataSetSource() const { return m_emptySource; }
    void setEmptyDataSetSource(EmptyDataSetSource *source);
    EmptyDataSetDelegate *emptyDataSetDelegate() const { return m_emptyDelegate; }
    void setEmptyDataSetDelegate(EmptyDataSetDelegate *delegate);
    // Shows the overlay when the list has no rows and the delegate allows it; hides it otherwise.
    void reloadEmptyDataSet();
    bool isEmptyDataSetVisible() const;
    EmptyDataSetView *emptyDataSetView() const { return m_emptyView; }

protected:
    // The layout of the subclass, in content coordinates.
    virtual int queryNumberOfSections() = 0;
    virtual int queryNumberOfItems(int section) = 0;
    virtual void rebuildLayout() = 0;
    virtual QSize layoutContentSize() const = 0;
    virtual QRect rectForItem(const IndexPath &indexPath) const = 0;
    // In ascending order.
    virtual QList<IndexPath> indexPathsInRect(const QRect &rect) const = 0;
    // The data source's cell for the row.
    virtual ReusableCell *cellFromDataSource(const IndexPath &indexPath) = 0;
    // The cell has just been made for its row: true when that changed the layout (a row measured to fit).
    virtual bool measureCell(ReusableCell *, const IndexPath &) { return false; }
    virtual void willDisplayCell(ReusableCell *cell, const IndexPath &indexPath) = 0;
    virtual void didChangeSelection(const IndexPath &indexPath, bool selected) = 0;
    // Headers and footers in the visible rectangle; dropped when the layout changes.
    virtual void layoutSupplementaryViews(const QRect &) {}
    virtual void clearSupplementaryViews() {}
    // A horizontal drag on a row: swipe actions. beginSwipe answers whether the row has any.
    virtual bool beginSwipe(const IndexPath &) { return false; }
    virtual void moveSwipe(int) {}
    virtual void endSwipe(int) {}
    // Closes open swipe actions; true when some were open.
    virtual bool closeSwipe() { return false; }

    void setScrollDelegate(ScrollViewDelegate *delegate) { m_scrollDelegate = delegate; }
    // The data source or the delegate changed: reload before the next use.
    void setNeedsReload();
    // Asks the layout again (heights, sizes) and keeps the shown cells.
    void relayout();
    void layoutItems();

    void registerFactory(const QString &identifier, CellReuseQueue::Factory factory);
    ReusableCell *dequeue(const QString &identifier);
    ReusableCell *dequeue(const QString &identifier, const IndexPath &indexPath);

    int numberOfItems(int section) const;
    ReusableCell *cellAt(const IndexPath &indexPath) const;
    IndexPath indexPathOf(const ReusableCell *cell) const;
    IndexPath indexPathAt(const QPoint &viewportPoint) const;
    QList<IndexPath> visibleIndexPaths() const { return m_cells.keys(); }
    QList<ReusableCell *> visibleCells() const { return m_cells.values(); }

    IndexPath selectedIndexPath() const { return m_selected; }
    void selectItem(const IndexPath &indexPath);
    void deselectItem(const IndexPath &indexPath);

    // The data source has already changed; its counts must match the change, or the list reloads.
    void insertItems(const QList<IndexPath> &indexPaths);
    void deleteItems(const QList<IndexPath> &indexPaths);
    void scrollToItem(const IndexPath &indexPath, ScrollPosition position);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class DragMode { Tap, Scroll, Swipe };
    struct Press
    {
        bool active = false;
        DragMode mode = DragMode::Tap;
        QPoint start;
        QPoint startOffset;
        IndexPath indexPath;
    };

    void applyUpdate(const QList<IndexPath> &deleted, const QList<IndexPath> &inserted);
    void recycle(ReusableCell *cell);
    void updateScrollBars();
    void setHighlighted(const IndexPath &indexPath, bool highlighted);
    void selectByTap(const IndexPath &indexPath);
    int totalItems() const;

    CellReuseQueue m_reuseQueue;
    QMap<IndexPath, ReusableCell *> m_cells;
    QList<int> m_itemCounts;
    IndexPath m_selected;
    Press m_press;
    bool m_allowsSelection = true;
    bool m_needsReload = true;
    bool m_layingOut = false;
    bool m_layoutAgain = false;
    int m_layoutWidth = -1;
    unsigned m_generation = 0; // bumped by every reload and update, so stale loops stop
    ScrollViewDelegate *m_scrollDelegate = nullptr;
    EmptyDataSetSource *m_emptySource = nullptr;
    EmptyDataSetDelegate *m_emptyDelegate = nullptr;
    EmptyDataSetView *m_emptyView = nullptr;
};
