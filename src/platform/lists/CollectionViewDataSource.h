#pragma once

#include "platform/lists/IndexPath.h"

class CollectionView;
class CollectionViewCell;
class QWidget;

enum class CollectionElementKind { SectionHeader, SectionFooter };

// What a collection shows: its sections, items and their cells, and the views of section headers and footers.
class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSectionsInCollectionView(CollectionView *) { return 1; }
    virtual int numberOfItemsInSection(CollectionView *collectionView, int section) = 0;
    // A cell from dequeueReusableCell, filled for the item.
    virtual CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) = 0;
    // A new view for a header or footer whose reference size is not empty (the index path's item is 0); the
    // collection owns it.
    virtual QWidget *viewForSupplementaryElementOfKind(CollectionView *, CollectionElementKind, const IndexPath &)
    {
        return nullptr;
    }

    // Whether a press and drag may lift the item; the drop is told once, after which the data source holds the
    // item at its new place (the collection has already moved its cell).
    virtual bool canMoveItemAtIndexPath(CollectionView *, const IndexPath &) { return false; }
    virtual void moveItemAtIndexPath(CollectionView *, const IndexPath &, const IndexPath &) {}
};
