#pragma once

#include "platform/lists/IndexPath.h"
#include "platform/lists/ScrollViewDelegate.h"

#include <QMargins>
#include <QSize>

class CollectionView;
class CollectionViewCell;

// How a collection lays out its items (the flow layout's questions) and answers taps. Every operation is
// optional; the defaults follow the collection's own settings (itemSize, sectionInset, ...).
class CollectionViewDelegate : public ScrollViewDelegate
{
public:
    virtual QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath);
    virtual QMargins insetForSectionAtIndex(CollectionView *collectionView, int section);
    virtual int minimumLineSpacingForSectionAtIndex(CollectionView *collectionView, int section);
    virtual int minimumInteritemSpacingForSectionAtIndex(CollectionView *collectionView, int section);
    virtual QSize referenceSizeForHeaderInSection(CollectionView *collectionView, int section);
    virtual QSize referenceSizeForFooterInSection(CollectionView *collectionView, int section);

    // Just before the item comes on screen.
    virtual void willDisplayCell(CollectionView *, CollectionViewCell *, const IndexPath &) {}
    virtual void didSelectItemAtIndexPath(CollectionView *, const IndexPath &) {}
    virtual void didDeselectItemAtIndexPath(CollectionView *, const IndexPath &) {}
    // Asked before a tap on another item deselects this one; false keeps it selected beside the new one.
    virtual bool shouldDeselectItemAtIndexPath(CollectionView *, const IndexPath &) { return true; }
    // A press went down on the item; it ended (released, or turned into a drag).
    virtual void didHighlightItemAtIndexPath(CollectionView *, const IndexPath &) {}
    virtual void didUnhighlightItemAtIndexPath(CollectionView *, const IndexPath &) {}
};
