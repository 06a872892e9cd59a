#pragma once

#include "platform/lists/ListView.h"
#include "platform/lists/TableLayout.h"

#include <QColor>
#include <QPointer>
#include <QSet>
#include <functional>

class SwipeActionsView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A list of full-width rows in sections, each section with an optional header (which stays at the top while
// its rows scroll under it, unless the headers are set to scroll with the rows) and footer. Rows can uncover swipe
// actions: drag one to the left, or call showSwipeActionsForRowAtIndexPath.
class TableView : public ListView
{
    Q_OBJECT

public:
    static constexpr int automaticDimension = -1;
    enum class SeparatorStyle { None, SingleLine };

    explicit TableView(QWidget *parent = nullptr);
    ~TableView() override;

    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate *delegate);

    // 44 points by default; automaticDimension measures each row's cell.
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    int estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(int height);
    // automaticDimension by default: 28 points for a section with a title, else none.
    int sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(int height);
    int sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(int height);
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    // True by default: a section's header stays at the top while its rows scroll under it.
    bool headersStayOnTop() const { return m_headersStayOnTop; }
    void setHeadersStayOnTop(bool stay) { m_headersStayOnTop = stay; }
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);

    // Cells of an identifier come from the factory when none waits in the reuse queue.
    void registerCell(const QString &identifier, std::function<TableViewCell *()> factory);
    template <class Cell>
    void registerCell(const QString &identifier)
    {
        registerCell(identifier, [] { return new Cell; });
    }
    // A waiting cell of that identifier, else a new one from its factory, else null.
    TableViewCell *dequeueReusableCell(const QString &identifier);
    // The same; the identifier must have been registered.
    TableViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);

    int numberOfRowsInSection(int section) const { return numberOfItems(section); }
    // Only rows on screen have cells.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;
    IndexPath indexPathForCell(const TableViewCell *cell) const;
    IndexPath indexPathForRowAtPoint(const QPoint &viewportPoint) const { return indexPathAt(viewportPoint); }
    QList<IndexPath> indexPathsForVisibleRows() const { return visibleIndexPaths(); }
    QList<TableViewCell *> visibleCells() const;
    // In content coordinates.
    QRect rectForRowAtIndexPath(const IndexPath &indexPath) const { return rectForItem(indexPath); }
    QWidget *headerViewForSection(int section) const { return m_headers.value(section); }

    // A view above the first section that scrolls with the rows; its height (read at every layout) adds to the
    // content. The table holds it in its viewport; a replaced one is hidden and goes back to its former parent.
    QWidget *tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget *view);

    IndexPath indexPathForSelectedRow() const { return selectedIndexPath(); }
    // Neither tells the delegate.
    void selectRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position = ScrollPosition::None);
    void deselectRowAtIndexPath(const IndexPath &indexPath) { deselectItem(indexPath); }

    // The data source has already changed; its counts must match, or the table reloads.
    void insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths) { insertItems(indexPaths); }
    void deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths) { deleteItems(indexPaths); }
    void scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated = false)
    {
        scrollToItem(indexPath, position, animated);
    }
    // Brings the section's top (its header, else its first row) to the top, as far as the content allows; an
    // empty section scrolls to where it would start.
    void scrollToSection(int section);

    // Uncovers the row's swipe actions, if the delegate gives it any.
    void showSwipeActionsForRowAtIndexPath(const IndexPath &indexPath);
    void hideSwipeActions() { closeSwipe(); }
    // The row whose actions are (partly) uncovered, or an invalid path.
    IndexPath indexPathForSwipedRow() const { return m_swipeRow; }
    SwipeActionsView *swipeActionsView() const { return m_swipeView; }

protected:
    int queryNumberOfSections() override;
    int queryNumberOfItems(int section) override;
    void rebuildLayout() override;
    void appendToLayout(int previousCount) override;
    QSize layoutContentSize() const override;
    QRect rectForItem(const IndexPath &indexPath) const override;
    QList<IndexPath> indexPathsInRect(const QRect &rect) const override;
    ReusableCell *cellFromDataSource(const IndexPath &indexPath) override;
    bool measureCell(ReusableCell *cell, const IndexPath &indexPath) override;
    void willDisplayCell(ReusableCell *cell, const IndexPath &indexPath) override;
    void didChangeSelection(const IndexPath &indexPath, bool selected) override;
    void layoutSupplementaryViews(const QRect &visible) override;
    void clearSupplementaryViews() override;
    bool beginSwipe(const IndexPath &indexPath) override;
    void moveSwipe(int dx) override;
    void endSwipe(int dx) override;
    bool closeSwipe() override;

private:
    enum class Edge { Header, Footer };

    TableViewDelegate *delegateOrDefault() const;
    int edgeHeight(Edge edge, int section);
    // The delegate's height of the row, or its estimate for a row measured to fit (noted as such).
    int layoutRowHeight(const IndexPath &indexPath);
    QWidget *makeEdgeView(Edge edge, int section);
    void placeEdgeViews(Edge edge, const QList<int> &sections, const QRect &visible);
    void setSwipeOffset(int offset);
    void placeSwipeActions();
    void triggerSwipeAction(int index);

    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    TableLayout m_layout;
    QSet<IndexPath> m_automaticRows;
    QMap<int, QWidget *> m_headers;
    QMap<int, QWidget *> m_footers;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableHeaderOwner;
    int m_rowHeight = 44;
    int m_estimatedRowHeight = 44;
    int m_sectionHeaderHeight = automaticDimension;
    int m_sectionFooterHeight = automaticDimension;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor;
    bool m_headersStayOnTop = true;

    SwipeActionsView *m_swipeView = nullptr;
    IndexPath m_swipeRow;
    int m_swipeOffset = 0;
    int m_swipeStartOffset = 0;
};
