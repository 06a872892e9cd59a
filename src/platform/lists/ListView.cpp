#include "platform/lists/ListView.h"

#include "platform/LogCategories.h"
#include "platform/lists/ListKeyboardNavigation.h"
#include "platform/lists/ListScrolling.h"
#include "platform/lists/ReusableCell.h"
#include "platform/lists/RowChange.h"
#include "platform/lists/ScrollViewDelegate.h"
#include "platform/views/View.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

ListView::ListView(QWidget *parent)
    : QAbstractScrollArea(parent),
      m_keyboard(new ListKeyboardNavigation(this)),
      m_selection(this),
      m_rowPress(this),
      m_batchSlide(this),
      m_emptyDataSet(this)
{
    // Tab stops at its rows, not at the list around them; a click still takes the focus, as before.
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::NoFrame);
    // The viewport's Base role would pass to every cell, whose labels would then draw in Text, not WindowText.
    viewport()->setBackgroundRole(QPalette::Window);
    View::setBackgroundColor(viewport(), Qt::white);
    m_scrolling = std::make_unique<ListScrolling>(this);
}

ListView::~ListView()
{
    // Its cells go after this body, with the focus and hide events that destroying them sends: the navigation
    // that watches them must not read a list that is no longer one.
    delete m_keyboard;
}

void ListView::reloadData()
{
    m_needsReload = false;
    ++m_generation;
    closeSwipe();
    m_rowPress.cancelLifted();
    for (ReusableCell *cell : std::as_const(m_cells))
        recycle(cell);
    m_cells.clear();
    clearSupplementaryViews();
    m_selection.clear();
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
    m_emptyDataSet.setSource(source);
    reloadEmptyDataSet();
}

void ListView::reloadEmptyDataSet()
{
    m_emptyDataSet.reload(!m_needsReload && totalItems() == 0);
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
    // The new layout starts from the estimates: the cells kept on screen are measured again, at the new width.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        measureCell(it.value(), it.key());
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
            if (m_rowPress.isLifted(it.key()) || std::binary_search(wanted.begin(), wanted.end(), it.key())) {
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
            cell->setSelected(m_selection.contains(indexPath));
            m_keyboard->letKeysReach(cell);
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
        it.value()->setGeometry(shownRect(it.key(), it.value()).translated(-offset));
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

bool ListView::focusNextPrevChild(bool next)
{
    return m_keyboard->holdsFocus() ? m_keyboard->moveFocus(next) : QAbstractScrollArea::focusNextPrevChild(next);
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

void ListView::insertItems(const QList<IndexPath> &indexPaths)
{
    if (!m_batchSlide.collect({}, indexPaths))
        applyUpdate({}, indexPaths);
}

void ListView::reloadItems(const QList<IndexPath> &indexPaths)
{
    if (m_needsReload) {
        reloadData();
        return;
    }
    ++m_generation;
    for (const IndexPath &indexPath : indexPaths) {
        if (ReusableCell *cell = m_cells.take(indexPath))
            recycle(cell);
    }
    const QPoint offset = contentOffset();
    relayout();
    setContentOffset(offset);
}

void ListView::deleteItems(const QList<IndexPath> &indexPaths)
{
    if (!m_batchSlide.collect(indexPaths, {}))
        applyUpdate(indexPaths, {});
}

void ListView::performBatchUpdates(const std::function<void()> &updates, const std::function<void(bool)> &completion)
{
    m_batchSlide.perform(updates, completion);
}

void ListView::applyUpdate(const QList<IndexPath> &deleted, const QList<IndexPath> &inserted,
                           QHash<ReusableCell *, QRect> *from)
{
    if (m_needsReload) {
        reloadData();
        return;
    }
    QList<int> counts;
    const int sections = queryNumberOfSections();
    for (int section = 0; section < sections; ++section)
        counts.append(std::max(0, queryNumberOfItems(section)));
    const std::optional<RowChange> change = RowChange::make(m_itemCounts, counts, deleted, inserted);
    if (!change) {
        qCWarning(lcLists, "ListView: the data source's counts do not match the inserted and deleted rows; reloading");
        reloadData();
        return;
    }

    ++m_generation;
    closeSwipe();
    m_rowPress.cancelLifted();
    QMap<IndexPath, ReusableCell *> cells;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const IndexPath to = change->moved(it.key());
        if (!to.isValid()) {
            recycle(it.value());
            continue;
        }
        cells.insert(to, it.value());
        if (from)
            from->insert(it.value(), rectForItem(it.key()));
    }
    m_cells = cells;
    m_selection.move([&](const IndexPath &indexPath) { return change->moved(indexPath); });
    // Rows added at the end of the last section (a list paged a page at a time) leave the others in place.
    const int last = int(counts.size()) - 1;
    const bool appended = deleted.isEmpty() && !inserted.isEmpty() && m_layoutWidth == viewport()->width()
        && std::all_of(inserted.cbegin(), inserted.cend(), [&](const IndexPath &indexPath) {
                              return indexPath.section() == last && indexPath.row() >= m_itemCounts[last];
                          });
    const int previousCount = appended ? m_itemCounts[last] : 0;
    m_itemCounts = counts;
    if (appended) {
        appendToLayout(previousCount);
        updateScrollBars();
        layoutItems();
    } else {
        relayout();
    }
    reloadEmptyDataSet();
}

void ListView::reloadIfNeeded()
{
    if (m_needsReload)
        reloadData();
}

void ListView::scrollToItem(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    reloadIfNeeded();
    if (!indexPath.isValid() || indexPath.row() >= numberOfItems(indexPath.section()))
        return;
    m_scrolling->scrollTo(rectForItem(indexPath), position, animated);
}

QRect ListView::shownRect(const IndexPath &indexPath, ReusableCell *cell) const
{
    if (const std::optional<QRect> lifted = m_rowPress.liftedRect(indexPath))
        return *lifted;
    return m_batchSlide.slid(cell, rectForItem(m_rowPress.shownIndexPath(indexPath)));
}

void ListView::recycle(ReusableCell *cell)
{
    m_batchSlide.forget(cell);
    cell->setHighlighted(false);
    // A cell leaving the view lets go of the keyboard: typing never follows it to the row it is handed to, nor (as
    // Qt does when a focused widget hides) to the next field.
    if (QWidget *focused = QApplication::focusWidget(); focused && cell->isAncestorOf(focused))
        focused->clearFocus();
    if (cell->reuseIdentifier().isEmpty()) {
        cell->hide();
        cell->deleteLater();
    } else {
        m_reuseQueue.enqueue(cell);
    }
}

void ListView::updateScrollBars()
{
    m_scrolling->fit(layoutContentSize());
}

void ListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_emptyDataSet.fit();
    // A hidden list lays out when it shows. A rendering of the window (a fade, a picture) sends a hidden list its
    // resize with the viewport's updates off for the while: cells added then take that state and keep it, and are
    // never drawn.
    if (isVisible())
        layoutForSize();
}

void ListView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    layoutForSize();
}

void ListView::layoutForSize()
{
    if (m_needsReload) {
        reloadData();
    } else if (viewport()->width() != m_layoutWidth) {
        relayout();
    } else {
        updateScrollBars();
        layoutItems();
    }
}

void ListView::scrollContentsBy(int, int)
{
    layoutItems();
    if (m_scrollDelegate)
        m_scrollDelegate->scrollViewDidScroll(this);
}

void ListView::mousePressEvent(QMouseEvent *event)
{
    m_rowPress.pressed(event);
}

void ListView::mouseMoveEvent(QMouseEvent *event)
{
    m_rowPress.moved(event);
}

void ListView::mouseReleaseEvent(QMouseEvent *event)
{
    m_rowPress.released(event);
}
