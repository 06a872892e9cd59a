/*
 * Adapts the generic list to a grid: the base class's hooks are answered from the data source
 * (counts, cells, moves), the delegate (sizes, selection, highlighting) and the flow layout
 * (geometry). A new data source or delegate asks for a reload, while a changed layout setting only
 * asks for a relayout. rebuildLayout fills the layout that the geometry queries and the placing of
 * headers and footers then read. The data source and delegate are plain pointers that are not
 * deleted here, so they must outlive their use or be reset.
 */
#include "platform/lists/CollectionView.h"

#include "platform/lists/CollectionViewCell.h"
#include "platform/lists/CollectionViewDelegate.h"

CollectionView::CollectionView(QWidget *parent) : ListView(parent) {}

CollectionView::~CollectionView() = default;

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    setNeedsReload();
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_delegate = delegate;
    setScrollDelegate(delegate);
    setNeedsReload();
}

// Without a delegate, one default object shared by all collection views answers, so callers need
// no null check.
CollectionViewDelegate *CollectionView::delegateOrDefault() const
{
    static CollectionViewDelegate defaults;
    return m_delegate ? m_delegate : &defaults;
}

void CollectionView::setScrollDirection(ScrollDirection direction)
{
    m_scrollDirection = direction;
    const bool vertical = direction == ScrollDirection::Vertical;
    // The policies change before the relayout because a scroll bar can take room from the
    // viewport, whose width or height rebuildLayout measures.
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    relayout();
}

void CollectionView::setItemSize(const QSize &size)
{
    m_itemSize = size;
    relayout();
}

void CollectionView::setMinimumLineSpacing(int spacing)
{
    m_minimumLineSpacing = spacing;
    relayout();
}

void CollectionView::setMinimumInteritemSpacing(int spacing)
{
    m_minimumInteritemSpacing = spacing;
    relayout();
}

void CollectionView::setSectionInset(const QMargins &inset)
{
    m_sectionInset = inset;
    relayout();
}

void CollectionView::setHeaderReferenceSize(const QSize &size)
{
    m_headerReferenceSize = size;
    relayout();
}

void CollectionView::setFooterReferenceSize(const QSize &size)
{
    m_footerReferenceSize = size;
    relayout();
}

void CollectionView::registerCell(const QString &identifier, std::function<CollectionViewCell *()> factory)
{
    registerFactory(identifier, std::move(factory));
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier, const IndexPath &indexPath)
{
    // The cast is unchecked: it relies on cells coming from registerCell, whose factories return
    // CollectionViewCell pointers. The same holds for the other casts from ReusableCell here.
    return static_cast<CollectionViewCell *>(dequeue(identifier, indexPath));
}

CollectionViewCell *CollectionView::cellForItemAtIndexPath(const IndexPath &indexPath) const
{
    return static_cast<CollectionViewCell *>(cellAt(indexPath));
}

IndexPath CollectionView::indexPathForCell(const CollectionViewCell *cell) const
{
    return indexPathOf(cell);
}

QList<CollectionViewCell *> CollectionView::visibleCells() const
{
    QList<CollectionViewCell *> cells;
    // The base class must be named, since this method hides its namesake and would otherwise call
    // itself.
    for (ReusableCell *cell : ListView::visibleCells())
        cells.append(static_cast<CollectionViewCell *>(cell));
    return cells;
}

QWidget *CollectionView::supplementaryView(CollectionElementKind kind, int section) const
{
    // Null when that header or footer is not currently shown, as views out of sight are removed.
    return m_supplementaryViews.value({kind, section});
}

void CollectionView::selectItemAtIndexPath(const IndexPath &indexPath, ScrollPosition position)
{
    selectItem(indexPath);
    // An invalid path still reaches selectItem but has no place to scroll to.
    if (indexPath.isValid())
        scrollToItem(indexPath, position);
}

int CollectionView::queryNumberOfSections()
{
    return m_dataSource ? m_dataSource->numberOfSectionsInCollectionView(this) : 0;
}

int CollectionView::queryNumberOfItems(int section)
{
    return m_dataSource ? m_dataSource->numberOfItemsInSection(this, section) : 0;
}

// Starts from an empty layout and adds the sections in order. Metrics come only from the delegate
// and not from this view's stored settings, so a setting takes effect only if the delegate's
// answer reflects it.
void CollectionView::rebuildLayout()
{
    CollectionViewDelegate *delegate = delegateOrDefault();
    const bool vertical = m_scrollDirection == ScrollDirection::Vertical;
    // The layout is given the extent across the scroll direction: the width when scrolling
    // vertically, the height when scrolling horizontally.
    m_layout.clear(vertical ? FlowLayout::Direction::Vertical : FlowLayout::Direction::Horizontal,
                   vertical ? viewport()->width() : viewport()->height());
    for (int section = 0; section < numberOfSections(); ++section) {
        FlowLayout::SectionMetrics metrics;
        metrics.inset = delegate->insetForSectionAtIndex(this, section);
        metrics.lineSpacing = delegate->minimumLineSpacingForSectionAtIndex(this, section);
        metrics.interitemSpacing = delegate->minimumInteritemSpacingForSectionAtIndex(this, section);
        metrics.headerSize = delegate->referenceSizeForHeaderInSection(this, section);
        metrics.footerSize = delegate->referenceSizeForFooterInSection(this, section);
        // The lambda captures the loop's section by reference, so it must not be kept beyond this
        // call.
        m_layout.addSection(metrics, numberOfItems(section),
                            [&](int item) { return delegate->sizeForItemAtIndexPath(this, IndexPath(section, item)); });
    }
}

// Grows the last section only, without asking again for the sizes of earlier items. The item count
// must already be the new one: with previousCount 20 and 30 items now, 10 are appended. At least
// one section must exist.
void CollectionView::appendToLayout(int previousCount)
{
    CollectionViewDelegate *delegate = delegateOrDefault();
    const int section = numberOfSections() - 1;
    m_layout.appendItems(numberOfItems(section) - previousCount,
                         [&](int item) { return delegate->sizeForItemAtIndexPath(this, IndexPath(section, item)); });
}

QSize CollectionView::layoutContentSize() const
{
    return m_layout.contentSize();
}

QRect CollectionView::rectForItem(const IndexPath &indexPath) const
{
    return m_layout.itemRect(indexPath);
}

QList<IndexPath> CollectionView::indexPathsInRect(const QRect &rect) const
{
    return m_layout.itemsInRect(rect);
}

ReusableCell *CollectionView::cellFromDataSource(const IndexPath &indexPath)
{
    return m_dataSource ? m_dataSource->cellForItemAtIndexPath(this, indexPath) : nullptr;
}

void CollectionView::willDisplayCell(ReusableCell *cell, const IndexPath &indexPath)
{
    delegateOrDefault()->willDisplayCell(this, static_cast<CollectionViewCell *>(cell), indexPath);
}

void CollectionView::didChangeSelection(const IndexPath &indexPath, bool selected)
{
    if (selected)
        delegateOrDefault()->didSelectItemAtIndexPath(this, indexPath);
    else
        delegateOrDefault()->didDeselectItemAtIndexPath(this, indexPath);
}

bool CollectionView::shouldDeselect(const IndexPath &indexPath)
{
    return delegateOrDefault()->shouldDeselectItemAtIndexPath(this, indexPath);
}

void CollectionView::didChangeHighlight(const IndexPath &indexPath, bool highlighted)
{
    if (highlighted)
        delegateOrDefault()->didHighlightItemAtIndexPath(this, indexPath);
    else
        delegateOrDefault()->didUnhighlightItemAtIndexPath(this, indexPath);
}

bool CollectionView::canMoveItem(const IndexPath &indexPath)
{
    // Without a data source nothing can be moved.
    return m_dataSource && m_dataSource->canMoveItemAtIndexPath(this, indexPath);
}

void CollectionView::moveItem(const IndexPath &from, const IndexPath &to)
{
    if (m_dataSource)
        m_dataSource->moveItemAtIndexPath(this, from, to);
}

// Brings the headers and footers in line with the visible rectangle, given in content coordinates:
// collect those in sight, drop the rest, then create or move the wanted ones.
void CollectionView::layoutSupplementaryViews(const QRect &visible)
{
    QMap<QPair<CollectionElementKind, int>, QRect> wanted;
    for (int section : m_layout.sectionsInRect(visible)) {
        for (const auto kind : {CollectionElementKind::SectionHeader, CollectionElementKind::SectionFooter}) {
            const QRect rect = kind == CollectionElementKind::SectionHeader ? m_layout.headerRect(section)
                                                                            : m_layout.footerRect(section);
            // A section can be in sight while its header or footer is not, so each is tested by
            // itself. A null rectangle intersects nothing and gets no view.
            if (rect.intersects(visible))
                wanted.insert({kind, section}, rect);
        }
    }
    for (auto it = m_supplementaryViews.begin(); it != m_supplementaryViews.end();) {
        if (wanted.contains(it.key())) {
            ++it;
        } else {
            // Deletion waits for the event loop, so the view is hidden at once. These views are
            // not reused; scrolling back asks the data source for a new one.
            it.value()->hide();
            it.value()->deleteLater();
            // erase returns the next entry, which is why only the other branch advances the
            // iterator.
            it = m_supplementaryViews.erase(it);
        }
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        QWidget *view = m_supplementaryViews.value(it.key());
        // The data source is asked only when no view is held for this key. A null answer is not
        // stored, so the question is repeated on the next pass.
        if (!view && m_dataSource) {
            view = m_dataSource->viewForSupplementaryElementOfKind(this, it.key().first, IndexPath(it.key().second, 0));
            if (view) {
                // The viewport becomes the parent, so it clips the view and owns it. Reparenting
                // hides a widget, hence the show() below.
                view->setParent(viewport());
                m_supplementaryViews.insert(it.key(), view);
            }
        }
        if (!view)
            continue;
        // Content coordinates become viewport coordinates: a header at y 1200 with the visible top
        // at 1000 is placed at y 200.
        view->setGeometry(it.value().translated(-visible.topLeft()));
        view->show();
    }
}

// Drops every header and footer, so the next layout pass asks the data source for the visible ones
// afresh.
void CollectionView::clearSupplementaryViews()
{
    for (QWidget *view : std::as_const(m_supplementaryViews)) {
        view->hide();
        view->deleteLater();
    }
    m_supplementaryViews.clear();
}
