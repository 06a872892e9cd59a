#include "platform/lists/ListView.h"

#include "platform/LogCategories.h"
#include "platform/lists/EmptyDataSetDelegate.h"
#include "platform/lists/EmptyDataSetSource.h"
#include "platform/lists/EmptyDataSetView.h"
#include "platform/lists/ReusableCell.h"
#include "platform/lists/ScrollViewDelegate.h"
#include "platform/views/View.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace {

// Thin scroll indicators, as on a phone, rather than a desktop scroll bar.
const char *const scrollIndicatorStyle = "QScrollBar { background: transparent; margin: 0; border: none; }"
                                         "QScrollBar:vertical { width: 4px; }"
                                         "QScrollBar:horizontal { height: 4px; }"
                                         "QScrollBar::handle { background: rgba(0, 0, 0, 90); border-radius: 2px; }"
                                         "QScrollBar::handle:vertical { min-height: 24px; }"
                                         "QScrollBar::handle:horizontal { min-width: 24px; }"
                                         "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                                         "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }";

// Rows by section, sorted; false when a row is out of range or named twice.
bool rowsBySection(const QList<IndexPath> &indexPaths, const QList<int> &counts, QList<QList<int>> &rows)
{
    rows = QList<QList<int>>(counts.size());
    for (const IndexPath &indexPath : indexPaths) {
        const int section = indexPath.section();
        if (section < 0 || section >= counts.size() || indexPath.row() < 0 || indexPath.row() >= counts[section])
            return false;
        rows[section].append(indexPath.row());
    }
    for (QList<int> &sectionRows : rows) {
        std::sort(sectionRows.begin(), sectionRows.end());
        if (std::adjacent_find(sectionRows.begin(), sectionRows.end()) != sectionRows.end())
            return false;
    }
    return true;
}

// Where the start of a range lands to show [start, start + length) in a view of that extent.
int scrolledStart(int current, int start, int length, int extent, ListView::ScrollPosition position)
{
    switch (position) {
    case ListView::ScrollPosition::Top:
        return start;
    case ListView::ScrollPosition::Middle:
        return start - (extent - length) / 2;
    case ListView::ScrollPosition::Bottom:
        return start + length - extent;
    case ListView::ScrollPosition::None:
        break;
    }
    if (start < current)
        return start;
    if (start + length > current + extent)
        return start + length - extent;
    return current;
}

} // namespace

ListView::ListView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The viewport's Base role would pass to every cell, whose labels would then draw in Text, not WindowText.
    viewport()->setBackgroundRole(QPalette::Window);
    View::setBackgroundColor(viewport(), Qt::white);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setStyleSheet(QString::fromLatin1(scrollIndicatorStyle));
    horizontalScrollBar()->setStyleSheet(QString::fromLatin1(scrollIndicatorStyle));
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

ListView::~ListView() = default;

void ListView::reloadData()
{
    m_needsReload = false;
    ++m_generation;
    closeSwipe();
    for (ReusableCell *cell : std::as_const(m_cells))
        recycle(cell);
    m_cells.clear();
    clearSupplementaryViews();
    m_selected = IndexPath();
    m_itemCounts.clear();
    const int sections = queryNumberOfSections();
    for (int section = 0; section < sections; ++section)
        m_itemCounts.append(std::max(0, queryNumberOfItems(section)));
    m_layoutWidth = viewport()->width();
    rebuildLayout();
    updateScrollBars();
    layoutItems();
    reloadEmptyDataSet();
}

int ListView::numberOfSections() const
{
    return m_itemCounts.size();
}

int ListView::numberOfItems(int section) const
{
    return section >= 0 && section < m_itemCounts.size() ? m_itemCounts[section] : 0;
}

int ListView::totalItems() const
{
    int total = 0;
    for (int count : m_itemCounts)
        total += count;
    return total;
}

void ListView::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
}

QPoint ListView::contentOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ListView::setContentOffset(const QPoint &offset)
{
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

QSize ListView::contentSize() const
{
    return layoutContentSize();
}

void ListView::setEmptyDataSetSource(EmptyDataSetSource *source)
{
    m_emptySource = source;
    reloadEmptyDataSet();
}

void ListView::setEmptyDataSetDelegate(EmptyDataSetDelegate *delegate)
{
    m_emptyDelegate = delegate;
}

void ListView::reloadEmptyDataSet()
{
    const bool show = m_emptySource && !m_needsReload && totalItems() == 0
        && (!m_emptyDelegate || m_emptyDelegate->emptyDataSetShouldDisplay(this));
    if (!show) {
        if (m_emptyView)
            m_emptyView->hide();
        return;
    }
    if (!m_emptyView) {
        m_emptyView = new EmptyDataSetView(this);
        connect(m_emptyView, &EmptyDataSetView::buttonTapped, this, [this] {
            if (m_emptyDelegate)
                m_emptyDelegate->emptyDataSetDidTapButton(this);
        });
    }
    m_emptyView->setCustomView(m_emptySource->customViewForEmptyDataSet(this));
    m_emptyView->setImage(m_emptySource->imageForEmptyDataSet(this));
    m_emptyView->setTitle(m_emptySource->titleForEmptyDataSet(this));
    m_emptyView->setDescription(m_emptySource->descriptionForEmptyDataSet(this));
    m_emptyView->setButtonTitle(m_emptySource->buttonTitleForEmptyDataSet(this));
    m_emptyView->setBackgroundColor(m_emptySource->backgroundColorForEmptyDataSet(this));
    m_emptyView->setGeometry(viewport()->geometry());
    m_emptyView->raise();
    m_emptyView->show();
}

bool ListView::isEmptyDataSetVisible() const
{
    return m_emptyView && !m_emptyView->isHidden();
}

void ListView::setNeedsReload()
{
    if (m_needsReload)
        return;
    m_needsReload = true;
    // Shown lists reload once the caller has set everything up; hidden ones when they show.
    if (isVisible())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_needsReload)
                    reloadData();
            },
            Qt::QueuedConnection);
}

void ListView::relayout()
{
    if (m_needsReload) {
        reloadData();
        return;
    }
    m_layoutWidth = viewport()->width();
    clearSupplementaryViews();
    rebuildLayout();
    updateScrollBars();
    layoutItems();
}

void ListView::layoutItems()
{
    if (m_needsReload)
        return;
    if (m_layingOut) {
        m_layoutAgain = true;
        return;
    }
    m_layingOut = true;
    QList<QPair<IndexPath, ReusableCell *>> shown;
    // A pass can change the layout (rows measured to fit) or the offset; a few passes settle it.
    for (int pass = 0; pass < 4; ++pass) {
        m_layoutAgain = false;
        const QList<IndexPath> wanted = indexPathsInRect(QRect(contentOffset(), viewport()->size()));
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            if (std::binary_search(wanted.begin(), wanted.end(), it.key())) {
                ++it;
            } else {
                recycle(it.value());
                it = m_cells.erase(it);
            }
        }
        bool changed = false;
        for (const IndexPath &indexPath : wanted) {
            if (m_cells.contains(indexPath))
                continue;
            ReusableCell *cell = cellFromDataSource(indexPath);
            if (!cell || indexPathOf(cell).isValid()) {
                qCWarning(lcLists, "ListView: the data source gave no fresh cell for row %d of section %d",
                          indexPath.row(), indexPath.section());
                continue;
            }
            if (cell->parentWidget() != viewport())
                cell->setParent(viewport());
            cell->setSelected(indexPath == m_selected);
            m_cells.insert(indexPath, cell);
            shown.append({indexPath, cell});
            changed = measureCell(cell, indexPath) || changed;
        }
        if (changed)
            updateScrollBars();
        if (!changed && !m_layoutAgain)
            break;
    }
    const QPoint offset = contentOffset();
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        it.value()->setGeometry(rectForItem(it.key()).translated(-offset));
    m_reuseQueue.hideQueued();
    layoutSupplementaryViews(QRect(offset, viewport()->size()));
    m_layingOut = false;

    // The delegate may reload or page in more rows from here; stop telling it once it has.
    const QPointer<ListView> self(this);
    const unsigned generation = m_generation;
    for (const auto &[indexPath, cell] : std::as_const(shown)) {
        if (!self || generation != m_generation || m_cells.value(indexPath) != cell)
            return;
        cell->show();
        willDisplayCell(cell, indexPath);
    }
}

void ListView::registerFactory(const QString &identifier, CellReuseQueue::Factory factory)
{
    m_reuseQueue.registerFactory(identifier, std::move(factory));
}

ReusableCell *ListView::dequeue(const QString &identifier)
{
    return m_reuseQueue.dequeue(identifier);
}

ReusableCell *ListView::dequeue(const QString &identifier, const IndexPath &indexPath)
{
    if (!m_reuseQueue.isRegistered(identifier))
        qCWarning(lcLists, "ListView: no cell is registered for \"%s\" (row %d of section %d)", qPrintable(identifier),
                  indexPath.row(), indexPath.section());
    return m_reuseQueue.dequeue(identifier);
}

ReusableCell *ListView::cellAt(const IndexPath &indexPath) const
{
    return m_cells.value(indexPath);
}

IndexPath ListView::indexPathOf(const ReusableCell *cell) const
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return IndexPath();
}

IndexPath ListView::indexPathAt(const QPoint &viewportPoint) const
{
    const QPoint point = viewportPoint + contentOffset();
    for (const IndexPath &indexPath : indexPathsInRect(QRect(point, QSize(1, 1)))) {
        if (rectForItem(indexPath).contains(point))
            return indexPath;
    }
    return IndexPath();
}

void ListView::selectItem(const IndexPath &indexPath)
{
    if (m_selected.isValid())
        deselectItem(m_selected);
    if (!indexPath.isValid() || indexPath.row() >= numberOfItems(indexPath.section()))
        return;
    m_selected = indexPath;
    if (ReusableCell *cell = cellAt(indexPath))
        cell->setSelected(true);
}

void ListView::deselectItem(const IndexPath &indexPath)
{
    if (indexPath != m_selected)
        return;
    m_selected = IndexPath();
    if (ReusableCell *cell = cellAt(indexPath))
        cell->setSelected(false);
}

void ListView::selectByTap(const IndexPath &indexPath)
{
    const QPointer<ListView> self(this);
    const IndexPath previous = m_selected;
    if (previous.isValid() && previous != indexPath) {
        deselectItem(previous);
        didChangeSelection(previous, false);
        if (!self)
            return;
    }
    selectItem(indexPath);
    didChangeSelection(indexPath, true);
}

void ListView::insertItems(const QList<IndexPath> &indexPaths)
{
    applyUpdate({}, indexPaths);
}

void ListView::deleteItems(const QList<IndexPath> &indexPaths)
{
    applyUpdate(indexPaths, {});
}

void ListView::applyUpdate(const QList<IndexPath> &deleted, const QList<IndexPath> &inserted)
{
    if (m_needsReload) {
        reloadData();
        return;
    }
    QList<int> counts;
    const int sections = queryNumberOfSections();
    for (int section = 0; section < sections; ++section)
        counts.append(std::max(0, queryNumberOfItems(section)));
    QList<QList<int>> deletedRows;
    QList<QList<int>> insertedRows;
    bool consistent = counts.size() == m_itemCounts.size() && rowsBySection(deleted, m_itemCounts, deletedRows)
        && rowsBySection(inserted, counts, insertedRows);
    for (int section = 0; consistent && section < counts.size(); ++section)
        consistent =
            counts[section] == m_itemCounts[section] - deletedRows[section].size() + insertedRows[section].size();
    if (!consistent) {
        qCWarning(lcLists, "ListView: the data source's counts do not match the inserted and deleted rows; reloading");
        reloadData();
        return;
    }

    // Deleted rows go first, at their old places; inserted rows then push the others down at their new places.
    const auto moved = [&](const IndexPath &indexPath) {
        const QList<int> &gone = deletedRows[indexPath.section()];
        const auto at = std::lower_bound(gone.begin(), gone.end(), indexPath.row());
        if (at != gone.end() && *at == indexPath.row())
            return IndexPath();
        int row = indexPath.row() - int(at - gone.begin());
        for (int insertedRow : insertedRows[indexPath.section()]) {
            if (insertedRow > row)
                break;
            ++row;
        }
        return IndexPath(indexPath.section(), row);
    };
    ++m_generation;
    closeSwipe();
    QMap<IndexPath, ReusableCell *> cells;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const IndexPath to = moved(it.key());
        if (to.isValid())
            cells.insert(to, it.value());
        else
            recycle(it.value());
    }
    m_cells = cells;
    if (m_selected.isValid())
        m_selected = moved(m_selected);
    m_itemCounts = counts;
    relayout();
    reloadEmptyDataSet();
}

void ListView::scrollToItem(const IndexPath &indexPath, ScrollPosition position)
{
    if (m_needsReload)
        reloadData();
    if (!indexPath.isValid() || indexPath.row() >= numberOfItems(indexPath.section()))
        return;
    const QRect rect = rectForItem(indexPath);
    const QPoint offset = contentOffset();
    const QSize extent = viewport()->size();
    setContentOffset(QPoint(scrolledStart(offset.x(), rect.x(), rect.width(), extent.width(), position),
                            scrolledStart(offset.y(), rect.y(), rect.height(), extent.height(), position)));
}

void ListView::recycle(ReusableCell *cell)
{
    cell->setHighlighted(false);
    if (cell->reuseIdentifier().isEmpty()) {
        cell->hide();
        cell->deleteLater();
    } else {
        m_reuseQueue.enqueue(cell);
    }
}

void ListView::updateScrollBars()
{
    const QSize content = layoutContentSize();
    const QSize extent = viewport()->size();
    verticalScrollBar()->setPageStep(extent.height());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - extent.height()));
    horizontalScrollBar()->setPageStep(extent.width());
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - extent.width()));
}

void ListView::setHighlighted(const IndexPath &indexPath, bool highlighted)
{
    if (ReusableCell *cell = cellAt(indexPath))
        cell->setHighlighted(highlighted);
}

void ListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_needsReload) {
        if (isVisible())
            reloadData();
    } else if (viewport()->width() != m_layoutWidth) {
        relayout();
    } else {
        updateScrollBars();
        layoutItems();
    }
    if (m_emptyView)
        m_emptyView->setGeometry(viewport()->geometry());
}

void ListView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    if (m_needsReload)
        reloadData();
}

void ListView::scrollContentsBy(int, int)
{
    layoutItems();
    if (m_scrollDelegate)
        m_scrollDelegate->scrollViewDidScroll(this);
}

void ListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_press = Press();
    if (closeSwipe())
        return; // the tap only closes the open swipe actions
    m_press.active = true;
    m_press.start = event->position().toPoint();
    m_press.startOffset = contentOffset();
    m_press.indexPath = indexPathAt(m_press.start);
    if (m_allowsSelection)
        setHighlighted(m_press.indexPath, true);
}

void ListView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_press.active)
        return;
    const QPoint delta = event->position().toPoint() - m_press.start;
    if (m_press.mode == DragMode::Tap) {
        if (delta.manhattanLength() < QApplication::startDragDistance())
            return;
        setHighlighted(m_press.indexPath, false);
        const bool horizontal = std::abs(delta.x()) > std::abs(delta.y());
        m_press.mode = horizontal && m_press.indexPath.isValid() && beginSwipe(m_press.indexPath) ? DragMode::Swipe
                                                                                                  : DragMode::Scroll;
    }
    if (m_press.mode == DragMode::Swipe)
        moveSwipe(delta.x());
    else
        setContentOffset(m_press.startOffset - delta);
}

void ListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_press.active || event->button() != Qt::LeftButton)
        return;
    m_press.active = false;
    const QPoint point = event->position().toPoint();
    switch (m_press.mode) {
    case DragMode::Tap:
        setHighlighted(m_press.indexPath, false);
        if (m_allowsSelection && m_press.indexPath.isValid() && indexPathAt(point) == m_press.indexPath)
            selectByTap(m_press.indexPath);
        break;
    case DragMode::Swipe:
        endSwipe(point.x() - m_press.start.x());
        break;
    case DragMode::Scroll:
        break;
    }
}
