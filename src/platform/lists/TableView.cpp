/*
 * Lays out sections of rows from what a data source and a delegate answer, and keeps the section
 * headers, footers and swipe buttons in step with the scrolling. rebuildLayout puts all heights
 * into m_layout, and the geometry overrides read positions back from it. Rows of automatic height
 * go in with an estimate that measureCell replaces once a cell exists. Header and footer widgets
 * are made when their section comes into view and dropped when it leaves. A single row can be
 * swiped at a time: m_swipeRow names it, m_swipeOffset says how far, and one button view serves
 * whichever row it is.
 */
#include "platform/lists/TableView.h"

#include "platform/lists/SwipeActionsView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "platform/views/ElidingLabel.h"

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int titledEdgeHeight = 28;

QLabel *makeTitleView(const QString &title)
{
    auto *label = new ElidingLabel(title);
    label->setContentsMargins(15, 0, 15, 0);
    // Rows scroll under a held header, so without a filled background their content would show
    // through the title.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    palette.setColor(QPalette::WindowText, QColor(0x6D, 0x6D, 0x72));
    label->setPalette(palette);
    QFont font = label->font();
    font.setPixelSize(13);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TableView::TableView(QWidget *parent) : ListView(parent), m_separatorColor(0xC8, 0xC7, 0xCC) {}

TableView::~TableView() = default;

// The pointer is kept but not owned, so the data source must outlive its use here. With null the
// table has no sections.
void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    setNeedsReload();
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
    setScrollDelegate(delegate);
    setNeedsReload();
}

// Spares the callers a null check. One default object can serve all tables because its methods
// keep no state and read the settings of the table passed to them.
TableViewDelegate *TableView::delegateOrDefault() const
{
    static TableViewDelegate defaults;
    return m_delegate ? m_delegate : &defaults;
}

void TableView::setTableHeaderView(QWidget *view)
{
    if (m_tableHeaderView == view)
        return;
    if (m_tableHeaderView) {
        m_tableHeaderView->hide();
        // If the former parent has been destroyed, the QPointer is null and the view is left
        // hidden without a parent.
        m_tableHeaderView->setParent(m_tableHeaderOwner);
    }
    m_tableHeaderView = view;
    if (view) {
        // Has to be read before setParent, after which the parent would be the viewport.
        m_tableHeaderOwner = view->parentWidget();
        view->setParent(viewport());
        view->show();
    }
    relayout();
}

void TableView::setRowHeight(int height)
{
    m_rowHeight = height;
    relayout();
}

void TableView::setEstimatedRowHeight(int height)
{
    m_estimatedRowHeight = height;
    relayout();
}

void TableView::setSectionHeaderHeight(int height)
{
    m_sectionHeaderHeight = height;
    relayout();
}

void TableView::setSectionFooterHeight(int height)
{
    m_sectionFooterHeight = height;
    relayout();
}

// Updates the cells on screen; others get their colour in willDisplayCell. An invalid colour tells
// a cell to draw no line and to give that pixel back to its content.
void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    for (TableViewCell *cell : visibleCells())
        cell->setSeparatorColor(style == SeparatorStyle::None ? QColor() : m_separatorColor);
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::registerCell(const QString &identifier, std::function<TableViewCell *()> factory)
{
    registerFactory(identifier, std::move(factory));
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    // The cast is unchecked. It relies on registerCell, which accepts nothing but factories of
    // TableViewCell.
    return static_cast<TableViewCell *>(dequeue(identifier));
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier, const IndexPath &indexPath)
{
    return static_cast<TableViewCell *>(dequeue(identifier, indexPath));
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    return static_cast<TableViewCell *>(cellAt(indexPath));
}

IndexPath TableView::indexPathForCell(const TableViewCell *cell) const
{
    return indexPathOf(cell);
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells;
    for (ReusableCell *cell : ListView::visibleCells())
        cells.append(static_cast<TableViewCell *>(cell));
    return cells;
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position)
{
    selectItem(indexPath);
    if (indexPath.isValid())
        scrollToItem(indexPath, position);
}

int TableView::queryNumberOfSections()
{
    return m_dataSource ? m_dataSource->numberOfSectionsInTableView(this) : 0;
}

int TableView::queryNumberOfItems(int section)
{
    return m_dataSource ? m_dataSource->numberOfRowsInSection(this, section) : 0;
}

void TableView::rebuildLayout()
{
    // Sections start below the table header view: if that is 100 high, the first section's top is
    // 100.
    m_layout.clear(m_tableHeaderView ? m_tableHeaderView->height() : 0);
    // Emptied before the sections are added, since layoutRowHeight fills it again while they are.
    // A path left from the old layout would let measureCell resize a row of fixed height.
    m_automaticRows.clear();
    for (int section = 0; section < numberOfSections(); ++section) {
        m_layout.addSection(
            edgeHeight(Edge::Header, section), numberOfItems(section),
            [&](int row) { return layoutRowHeight(IndexPath(section, row)); }, edgeHeight(Edge::Footer, section));
    }
}

void TableView::scrollToSection(int section)
{
    // The section's top is read from m_layout, so a pending reload has to be done first.
    reloadIfNeeded();
    if (section < 0 || section >= m_layout.sectionCount())
        return;
    const QScrollBar *bar = verticalScrollBar();
    // Near the end of the content the section can't reach the top: with its top at 900 and a bar
    // maximum of 700, the offset becomes 700.
    setContentOffset(
        QPoint(contentOffset().x(), std::clamp(m_layout.sectionTop(section), bar->minimum(), bar->maximum())));
}

// Asks for the heights of the new rows alone and leaves the earlier ones as they are, measured
// heights included. If the last section grew from 20 rows to 30, ten are added, rows 20 to 29.
void TableView::appendToLayout(int previousCount)
{
    const int section = numberOfSections() - 1;
    m_layout.appendRows(numberOfItems(section) - previousCount,
                        [&](int row) { return layoutRowHeight(IndexPath(section, row)); });
}

int TableView::layoutRowHeight(const IndexPath &indexPath)
{
    TableViewDelegate *delegate = delegateOrDefault();
    const int height = delegate->heightForRowAtIndexPath(this, indexPath);
    if (height != automaticDimension)
        return height;
    // Marks the row for measureCell, which leaves rows outside this set at the height the delegate
    // gave.
    m_automaticRows.insert(indexPath);
    return delegate->estimatedHeightForRowAtIndexPath(this, indexPath);
}

int TableView::edgeHeight(Edge edge, int section)
{
    TableViewDelegate *delegate = delegateOrDefault();
    const int height = edge == Edge::Header ? delegate->heightForHeaderInSection(this, section)
                                            : delegate->heightForFooterInSection(this, section);
    // An explicit height wins whether or not there is a title, and 0 suppresses the header or
    // footer, as placeEdgeViews skips heights that aren't positive.
    if (height != automaticDimension)
        return height;
    const QString title = !m_dataSource ? QString()
        : edge == Edge::Header          ? m_dataSource->titleForHeaderInSection(this, section)
                                        : m_dataSource->titleForFooterInSection(this, section);
    return title.isEmpty() ? 0 : titledEdgeHeight;
}

QSize TableView::layoutContentSize() const
{
    return QSize(viewport()->width(), m_layout.height());
}

QRect TableView::rectForItem(const IndexPath &indexPath) const
{
    return QRect(0, m_layout.rowTop(indexPath), viewport()->width(), m_layout.rowHeight(indexPath));
}

QList<IndexPath> TableView::indexPathsInRect(const QRect &rect) const
{
    // The end is exclusive, while QRect::bottom() is top + height - 1. For top 100 and height 50
    // this passes 150; bottom() would give 149 and miss a row that starts there.
    return m_layout.rowsBetween(rect.top(), rect.top() + rect.height());
}

ReusableCell *TableView::cellFromDataSource(const IndexPath &indexPath)
{
    return m_dataSource ? m_dataSource->cellForRowAtIndexPath(this, indexPath) : nullptr;
}

// Returns true when the row's height changed, so that positions below it are no longer what they
// were. The row stays in m_automaticRows, so it can be measured again when its content changes.
bool TableView::measureCell(ReusableCell *cell, const IndexPath &indexPath)
{
    if (!m_automaticRows.contains(indexPath))
        return false;
    const bool separator = m_separatorStyle == SeparatorStyle::SingleLine;
    const QWidget *content = cell->contentView();
    // A label shown or hidden since the last pass only marks the content's outer layout: the nested ones keep the
    // old sizes until the event loop lays the content out, which is after this measure.
    if (QLayout *layout = content->layout())
        layout->activate();
    const int height =
        content->hasHeightForWidth() ? content->heightForWidth(viewport()->width()) : content->sizeHint().height();
    if (height < 0)
        return false; // nothing to measure: the estimate stays
    const int before = m_layout.rowHeight(indexPath);
    // The cell keeps its bottom pixel for the separator, so content that needs 43 gets a row of
    // 44.
    m_layout.setRowHeight(indexPath, height + (separator ? 1 : 0));
    return m_layout.rowHeight(indexPath) != before;
}

void TableView::willDisplayCell(ReusableCell *cell, const IndexPath &indexPath)
{
    auto *tableCell = static_cast<TableViewCell *>(cell);
    // Set before the delegate is told, so a colour the delegate gives the cell there is not
    // overwritten.
    tableCell->setSeparatorColor(m_separatorStyle == SeparatorStyle::None ? QColor() : m_separatorColor);
    delegateOrDefault()->willDisplayCell(this, tableCell, indexPath);
}

void TableView::didChangeSelection(const IndexPath &indexPath, bool selected)
{
    if (selected)
        delegateOrDefault()->didSelectRowAtIndexPath(this, indexPath);
    else
        delegateOrDefault()->didDeselectRowAtIndexPath(this, indexPath);
}

void TableView::layoutSupplementaryViews(const QRect &visible)
{
    if (m_tableHeaderView)
        m_tableHeaderView->setGeometry(0, -visible.top(), viewport()->width(), m_tableHeaderView->height());
    const QList<int> sections = m_layout.sectionsBetween(visible.top(), visible.top() + visible.height());
    placeEdgeViews(Edge::Header, sections, visible);
    placeEdgeViews(Edge::Footer, sections, visible);
    placeSwipeActions();
}

// Drops the views of sections that left the screen, then makes the missing ones and positions them
// all. Existing views are kept, so the delegate isn't asked for a new one at every scroll step.
void TableView::placeEdgeViews(Edge edge, const QList<int> &sections, const QRect &visible)
{
    QMap<int, QWidget *> &views = edge == Edge::Header ? m_headers : m_footers;
    for (auto it = views.begin(); it != views.end();) {
        if (sections.contains(it.key())) {
            ++it;
        } else {
            it.value()->hide();
            // Deleted later because one of the view's own events may still be running; hidden now
            // so that it doesn't linger until then.
            it.value()->deleteLater();
            it = views.erase(it);
        }
    }
    for (int section : sections) {
        const int height = edge == Edge::Header ? m_layout.headerHeight(section) : m_layout.footerHeight(section);
        if (height <= 0)
            continue;
        QWidget *view = views.value(section);
        if (!view) {
            view = makeEdgeView(edge, section);
            if (!view)
                continue;
            // Gives the view to the viewport, which then owns it. Changing the parent also hides a
            // widget, so the show() below is needed.
            view->setParent(viewport());
            views.insert(section, view);
        }
        int top;
        if (edge == Edge::Header && !m_headersStayOnTop) {
            top = m_layout.sectionTop(section);
        } else if (edge == Edge::Header) {
            // Held at the top of the list while the section's rows scroll under it, pushed away by the next.
            top = std::max(m_layout.sectionTop(section), visible.top());
            // With a section from 100 to 400, a header of 28, no footer and the list scrolled to
            // 390, this lowers top from 390 to 372. The header then lies at -18 in the viewport
            // and its last 10 pixels show.
            top = std::min(top, m_layout.sectionBottom(section) - m_layout.footerHeight(section) - height);
            top = std::max(top, m_layout.sectionTop(section));
        } else {
            top = m_layout.sectionBottom(section) - height;
        }
        view->setGeometry(0, top - visible.top(), viewport()->width(), height);
        // Widgets added to the viewport later are stacked above earlier ones and would otherwise
        // cover the header.
        view->raise();
        view->show();
    }
}

QWidget *TableView::makeEdgeView(Edge edge, int section)
{
    TableViewDelegate *delegate = delegateOrDefault();
    if (QWidget *view = edge == Edge::Header ? delegate->viewForHeaderInSection(this, section)
                                             : delegate->viewForFooterInSection(this, section))
        return view;
    const QString title = !m_dataSource ? QString()
        : edge == Edge::Header          ? m_dataSource->titleForHeaderInSection(this, section)
                                        : m_dataSource->titleForFooterInSection(this, section);
    return title.isEmpty() ? nullptr : makeTitleView(title);
}

// Emptying the maps makes the next placeEdgeViews ask for views and titles afresh.
void TableView::clearSupplementaryViews()
{
    for (QWidget *view : std::as_const(m_headers)) {
        view->hide();
        view->deleteLater();
    }
    for (QWidget *view : std::as_const(m_footers)) {
        view->hide();
        view->deleteLater();
    }
    m_headers.clear();
    m_footers.clear();
}

void TableView::showSwipeActionsForRowAtIndexPath(const IndexPath &indexPath)
{
    if (!beginSwipe(indexPath))
        return;
    if (!cellForRowAtIndexPath(indexPath)) {
        scrollToItem(indexPath, ScrollPosition::None);
        if (!cellForRowAtIndexPath(indexPath))
            return;
    }
    setSwipeOffset(-m_swipeView->fullWidth());
}

// Returns false, leaving an open swipe as it is, when the row has no actions. Otherwise
// m_swipeView exists and m_swipeRow is set, which moveSwipe and endSwipe depend on.
bool TableView::beginSwipe(const IndexPath &indexPath)
{
    const QList<SwipeAction> actions = delegateOrDefault()->trailingSwipeActionsForRowAtIndexPath(this, indexPath);
    if (actions.isEmpty())
        return false;
    // The same row keeps its offset, so a drag can go on from where the buttons stand. For another
    // row closeSwipe resets the offset to 0 first.
    if (indexPath != m_swipeRow)
        closeSwipe();
    if (!m_swipeView) {
        m_swipeView = new SwipeActionsView(viewport());
        connect(m_swipeView, &SwipeActionsView::actionTapped, this, &TableView::triggerSwipeAction);
    }
    m_swipeView->setActions(actions);
    m_swipeRow = indexPath;
    m_swipeStartOffset = m_swipeOffset;
    return true;
}

// dx is the distance from the start of the drag, not from the last move: a row that began at -160
// and is dragged 60 to the right stands at -100.
void TableView::moveSwipe(int dx)
{
    setSwipeOffset(m_swipeStartOffset + dx);
}

void TableView::endSwipe(int dx)
{
    // With buttons 160 wide, a row let go at -81 opens and one at -80 closes.
    const int full = m_swipeView->fullWidth();
    // Past half of the buttons' width they open fully; short of it the row slides back.
    if (m_swipeStartOffset + dx < -full / 2)
        setSwipeOffset(-full);
    else
        closeSwipe();
}

// Returns whether a row was swiped. A valid m_swipeRow implies that m_swipeView has been created,
// so the view needs no null check below.
bool TableView::closeSwipe()
{
    if (!m_swipeRow.isValid())
        return false;
    if (TableViewCell *cell = cellForRowAtIndexPath(m_swipeRow))
        cell->setSwipeOffset(0);
    m_swipeRow = IndexPath();
    m_swipeOffset = 0;
    m_swipeView->hide();
    return true;
}

void TableView::setSwipeOffset(int offset)
{
    // Stops the row at its resting place on the right and at the full width of the buttons on the
    // left.
    m_swipeOffset = std::clamp(offset, -m_swipeView->fullWidth(), 0);
    if (TableViewCell *cell = cellForRowAtIndexPath(m_swipeRow))
        cell->setSwipeOffset(m_swipeOffset);
    placeSwipeActions();
}

void TableView::placeSwipeActions()
{
    if (!m_swipeRow.isValid())
        return;
    TableViewCell *cell = cellForRowAtIndexPath(m_swipeRow);
    if (!cell) {
        closeSwipe(); // its row scrolled away
        return;
    }
    const QRect row = cell->geometry();
    const int separator = m_separatorStyle == SeparatorStyle::SingleLine ? 1 : 0;
    // The buttons fill the strip that the content leaves free: for a row 320 wide at x 0 and an
    // offset of -80, x is 240 and the width 80. The separator's pixel stays uncovered.
    m_swipeView->setGeometry(row.right() + 1 + m_swipeOffset, row.top(), -m_swipeOffset, row.height() - separator);
    m_swipeView->setVisible(m_swipeOffset < 0);
    m_swipeView->raise();
}

void TableView::triggerSwipeAction(int index)
{
    // Path and handler are copied first: closeSwipe resets m_swipeRow, and the handler may itself
    // change the rows or open another swipe.
    const IndexPath indexPath = m_swipeRow;
    // value() returns a default SwipeAction for an index out of range, so the handler is tested
    // before the call.
    const auto handler = m_swipeView->actions().value(index).handler;
    closeSwipe();
    if (handler)
        handler(indexPath);
}
