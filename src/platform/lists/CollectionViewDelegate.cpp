/*
 * Answers each layout question with the collection's one setting for it, whatever the item or
 * section, so a delegate that overrides nothing gives every item the same size and every section
 * the same insets and spacings. An override that wants the setting for some items or sections
 * calls the base method for those.
 */
#include "platform/lists/CollectionViewDelegate.h"

#include "platform/lists/CollectionView.h"

QSize CollectionViewDelegate::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &)
{
    return collectionView->itemSize();
}

QMargins CollectionViewDelegate::insetForSectionAtIndex(CollectionView *collectionView, int)
{
    return collectionView->sectionInset();
}

int CollectionViewDelegate::minimumLineSpacingForSectionAtIndex(CollectionView *collectionView, int)
{
    return collectionView->minimumLineSpacing();
}

int CollectionViewDelegate::minimumInteritemSpacingForSectionAtIndex(CollectionView *collectionView, int)
{
    return collectionView->minimumInteritemSpacing();
}

QSize CollectionViewDelegate::referenceSizeForHeaderInSection(CollectionView *collectionView, int)
{
    return collectionView->headerReferenceSize();
}

QSize CollectionViewDelegate::referenceSizeForFooterInSection(CollectionView *collectionView, int)
{
    return collectionView->footerReferenceSize();
}
