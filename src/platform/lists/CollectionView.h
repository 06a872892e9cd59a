#pragma once

#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/FlowLayout.h"
#include "platform/lists/ListView.h"

#include <QMargins>
#include <functional>

class CollectionViewCell;
class CollectionViewDelegate;

// A grid of items in sections, laid out by a flow layout that scrolls vertically or horizontally, with
// optional section headers and footers.
class CollectionView : public ListView
{
    Q_OBJECT

public:
    enum class ScrollDirection { Vertical, Horizontal };

    explicit CollectionView(QWidget *parent = nullptr);
    ~CollectionView() override;

    CollectionViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(CollectionViewDataSource *dataSource);
    CollectionViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(CollectionViewDelegate *delegate);

    // The flow layout's settings, which the delegate may answer per item or section instead.
    ScrollDirection scrollDirection() const { return m_scrollDirection; }
    void setScrollDirection(ScrollDirection direction);
    QSize itemSize() const { return m_itemSize; }
    void setItemSize(const QSize &size);
    int minimumLineSpacing() const { return m_minimumLineSpacing; }
    void setMinimumLineSpacing(int spacing);
    int minimumInteritemSpacing() const { return m_minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(int spacing);
    QMargins sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMargins &inset);
    QSize headerReferenceSize() const { return m_headerReferenceSize; }
    void setHeaderReferenceSize(const QSize &size);
    QSize footerReferenceSize() const { return m_footerReferenceSize; }
    void setFooterReferenceSize(const QSize &size);

    void registerCell(const QString &identifier, std::function<CollectionViewCell *()> factory);
    template <class Cell>
    void registerCell(const QString &identifier)
    {
        registerCell(identifier, [] { return new Cell; });
    }
    // A waiting cell of that identifier, else a new one from its factory (the identifier must be registered).
    CollectionViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);

    int numberOfItemsInSection(int section) const { return numberOfItems(section); }
    // Only items on screen have cells.
    CollectionViewCell *cellForItemAtIndexPath(const IndexPath &indexPath) const;
    IndexPath indexPathForCell(const CollectionViewCell *cell) const;
    IndexPath indexPathForItemAtPoint(const QPoint &viewportPoint) const { return indexPathAt(viewportPoint); }
    QList<IndexPath> indexPathsForVisibleItems() const { return visibleIndexPaths(); }
    QList<CollectionViewCell *> visibleCells() const;
    // In content coordinates.
    QRect rectForItemAtIndexPath(const IndexPath &indexPath) const { return rectForItem(indexPath); }
    QWidget *supplementaryView(CollectionElementKind kind, int section) const;

    // One, or more when the delegate refused to deselect an item; in order.
    QList<IndexPath> indexPathsForSelectedItems() const { return selectedIndexPaths(); }
    // Neither tells the delegate.
    void selectItemAtIndexPath(const IndexPath &indexPath, ScrollPosition position = ScrollPosition::None);
    void deselectItemAtIndexPath(const IndexPath &indexPath) { deselectItem(indexPath); }

    // The data source has already changed; its counts must match, or the collection reloads.
    void insertItemsAtIndexPaths(const QList<IndexPath> &indexPaths) { insertItems(indexPaths); }
    void deleteItemsAtIndexPaths(const QList<IndexPath> &indexPaths) { deleteItems(indexPaths); }
    // Refills the shown cells of those items and asks their sizes again; the offset and the other cells stay.
    void reloadItemsAtIndexPaths(const QList<IndexPath> &indexPaths) { reloadItems(indexPaths); }
    // The inserts and deletes made inside updates, as one animated change (see ListView).
    void performBatchUpdates(const std::function<void()> &updates,
                             const std::function<void(bool finished)> &completion = {})
    {
        ListView::performBatchUpdates(updates, completion);
    }
    void scrollToItemAtIndexPath(const IndexPath &indexPath, ScrollPosition position)
    {
        scrollToItem(indexPath, position);
    }
    void scrollToItemAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated)
    {
        scrollToItem(indexPath, position, animated);
    }

protected:
    int queryNumberOfSections() override;
    int queryNumberOfItems(int section) override;
    void rebuildLayout() override;
    void appendToLayout(int previousCount) override;
    QSize layoutContentSize() const override;
    QRect rectForItem(const IndexPath &indexPath) const override;
    QList<IndexPath> indexPathsInRect(const QRect &rect) const override;
    ReusableCell *cellFromDataSource(const IndexPath &indexPath) override;
    void willDisplayCell(ReusableCell *cell, const IndexPath &indexPath) override;
    void didChangeSelection(const IndexPath &indexPath, bool selected) override;
    bool shouldDeselect(const IndexPath &indexPath) override;
    void didChangeHighlight(const IndexPath &indexPath, bool highlighted) override;
    bool canMoveItem(const IndexPath &indexPath) override;
    void moveItem(const IndexPath &from, const IndexPath &to) override;
    void layoutSupplementaryViews(const QRect &visible) override;
    void clearSupplementaryViews() override;

private:
    CollectionViewDelegate *delegateOrDefault() const;

    CollectionViewDataSource *m_dataSource = nullptr;
    CollectionViewDelegate *m_delegate = nullptr;
    FlowLayout m_layout;
    QMap<QPair<CollectionElementKind, int>, QWidget *> m_supplementaryViews;
    ScrollDirection m_scrollDirection = ScrollDirection::Vertical;
    QSize m_itemSize = QSize(50, 50);
    int m_minimumLineSpacing = 10;
    int m_minimumInteritemSpacing = 10;
    QMargins m_sectionInset;
    QSize m_headerReferenceSize = QSize(0, 0);
    QSize m_footerReferenceSize = QSize(0, 0);
};
