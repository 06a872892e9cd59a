#pragma once

#include "platform/lists/CellReuseQueue.h"
#include "platform/lists/IndexPath.h"
#include "platform/lists/ListBatchSlide.h"
#include "platform/lists/ListEmptyDataSet.h"
#include "platform/lists/ListRowPress.h"
#include "platform/lists/ListSelection.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QMap>
#include <functional>
#include <memory>

class ListKeyboardNavigation;
class ListScrolling;
class ReusableCell;
class ScrollViewDelegate;

// What TableView and CollectionView share: a scroll area whose visible rows are the only ones with cell widgets,
// taken from a reuse queue and given back when their rows scroll away; single selection by tapping (the delegate
// may keep the previous row selected too); scrolling by wheel, scroll bar or drag; row insertion and deletion,
// alone or as one animated batch; dragging rows into another order within their section; and the empty-state
// overlay.
// Data sources and delegates are not owned and must outlive the list or be taken off it.
class ListView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // CenteredVertically centres along the vertical axis only and leaves the horizontal offset alone.
    enum class ScrollPosition { None, Top, Middle, Bottom, CenteredVertically };

    explicit ListView(QWidget *parent = nullptr);
    ~ListView() override;

    // Gives back every shown cell and asks the data source afresh; the selection is cleared.
    void reloadData();
    // Asks the layout again (heights, sizes) and keeps the shown cells: a row's height changed as it showed.
    void relayout();

    int numberOfSections() const;

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows);

    QPoint contentOffset() const;
    void setContentOffset(const QPoint &offset);
    QSize contentSize() const;

    EmptyDataSetSource *emptyDataSetSource() const { return m_emptyDataSet.source(); }
    void setEmptyDataSetSource(EmptyDataSetSource *source);
    EmptyDataSetDelegate *emptyDataSetDelegate() const { return m_emptyDataSet.delegate(); }
    void setEmptyDataSetDelegate(EmptyDataSetDelegate *delegate) { m_emptyDataSet.setDelegate(delegate); }
    // Shows the overlay when the list has no rows and the delegate allows it; hides it otherwise.
    void reloadEmptyDataSet();
    bool isEmptyDataSetVisible() const { return m_emptyDataSet.isVisible(); }
    EmptyDataSetView *emptyDataSetView() const { return m_emptyDataSet.view(); }

protected:
    // The layout of the subclass, in content coordinates.
    virtual int queryNumberOfSections() = 0;
    virtual int queryNumberOfItems(int section) = 0;
    virtual void rebuildLayout() = 0;
    // Lays out only the items appended at the end of the last section, which held previousCount, leaving the
    // others where they are: a list paged a page at a time costs what the page adds.
    virtual void appendToLayout(int previousCount) = 0;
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
    // Asked before a tap on another row deselects this one; a refusal leaves both selected.
    virtual bool shouldDeselect(const IndexPath &) { return true; }
    // A press went down on the row, or ended (released, or turned into a drag).
    virtual void didChangeHighlight(const IndexPath &, bool) {}
    // Rows that a press and drag may lift and drop elsewhere in their section; moveItem is told the drop once.
    virtual bool canMoveItem(const IndexPath &) { return false; }
    virtual void moveItem(const IndexPath &, const IndexPath &) {}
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
    // Reloads now when a reload is pending, so that the layout is current.
    void reloadIfNeeded();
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

    // The row selected last; all of them in order.
    IndexPath selectedIndexPath() const { return m_selection.last(); }
    QList<IndexPath> selectedIndexPaths() const { return m_selection.sorted(); }
    void selectItem(const IndexPath &indexPath) { m_selection.select(indexPath); }
    void deselectItem(const IndexPath &indexPath) { m_selection.deselect(indexPath); }

    // The data source has already changed; its counts must match the change, or the list reloads.
    void insertItems(const QList<IndexPath> &indexPaths);
    void deleteItems(const QList<IndexPath> &indexPaths);
    // The shown cells of those rows are filled again from the data source and the layout asks their sizes again;
    // the offset, the selection and the other cells stay.
    void reloadItems(const QList<IndexPath> &indexPaths);
    // The inserts and deletes that updates makes are applied as one change: deleted rows are named as they were
    // before it, inserted rows as they are after it. The rows that stay slide to their new places; the
    // completion runs once the slide ends (never, when the list is deleted first).
    void performBatchUpdates(const std::function<void()> &updates, const std::function<void(bool)> &completion);
    void scrollToItem(const IndexPath &indexPath, ScrollPosition position, bool animated = false);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Tab goes through the rows in order (ListKeyboardNavigation).
    bool focusNextPrevChild(bool next) override;

private:
    friend class ListKeyboardNavigation;
    friend class ListRowPress;
    friend class ListBatchSlide;
    friend class ListSelection;

    // from, when given, receives where each kept cell was before the change (content coordinates).
    void applyUpdate(const QList<IndexPath> &deleted, const QList<IndexPath> &inserted,
                     QHash<ReusableCell *, QRect> *from = nullptr);
    void recycle(ReusableCell *cell);
    void updateScrollBars();
    // The layout at the viewport's current size: reloaded, laid out afresh at a new width, or the rows in view.
    void layoutForSize();
    int totalItems() const;
    QRect shownRect(const IndexPath &indexPath, ReusableCell *cell) const;

    CellReuseQueue m_reuseQueue;
    ListKeyboardNavigation *m_keyboard;
    QMap<IndexPath, ReusableCell *> m_cells;
    QList<int> m_itemCounts;
    ListSelection m_selection;
    ListRowPress m_rowPress;
    ListBatchSlide m_batchSlide;
    std::unique_ptr<ListScrolling> m_scrolling;
    ListEmptyDataSet m_emptyDataSet;
    bool m_allowsSelection = true;
    bool m_needsReload = true;
    bool m_layingOut = false;
    bool m_layoutAgain = false;
    int m_layoutWidth = -1;
    unsigned m_generation = 0; // bumped by every reload and update, so stale loops stop
    ScrollViewDelegate *m_scrollDelegate = nullptr;
};
