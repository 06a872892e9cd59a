#pragma once

#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"

#include <QObject>
#include <QPointer>

#include <memory>

class Call;
class CollectionView;
class FavoritesWrapper;
class GenericViewController;
class MenuFavoritesCell;

// The favourites mode of the side menu's list: the customer's favourites by alias, each with a delete button.
// The menu sets this as its collection's data source and delegate in that mode. Deleting asks nothing and loads
// the list again; a press and drag puts a favourite elsewhere on this screen only. Choosing one does nothing.
// Requests run with the screen as their executing screen (loader, errors); replies of an ended session, or of
// a load that a newer one replaced, change nothing.
class MenuFavoritesList : public QObject, public CollectionViewDataSource, public CollectionViewDelegate
{
    Q_OBJECT

public:
    // Registers the favourite cell on the collection; the screen owns the list.
    MenuFavoritesList(CollectionView *collectionView, GenericViewController *screen);

    // Empties the list and loads it from the server, under the loader. A failed load shows the list empty.
    void load();

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    bool canMoveItemAtIndexPath(CollectionView *, const IndexPath &) override { return true; }
    void moveItemAtIndexPath(CollectionView *collectionView, const IndexPath &from, const IndexPath &to) override;

    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *collectionView, int section) override;
    int minimumLineSpacingForSectionAtIndex(CollectionView *collectionView, int section) override;
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *collectionView, int section) override;
    void didHighlightItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didUnhighlightItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

private:
    // Sends the delete unless a request of the list runs; loads again once it went through.
    void removeFavorite(const std::shared_ptr<FavoritesWrapper> &favorite);
    void loaded(const QList<std::shared_ptr<FavoritesWrapper>> &favorites);
    // The list again, when the collection still shows this mode.
    void reloadCollection();

    QPointer<CollectionView> m_collectionView;
    QPointer<GenericViewController> m_screen;
    QList<std::shared_ptr<FavoritesWrapper>> m_favorites;
    bool m_loading = false;
    std::shared_ptr<const Call> m_deletion;
};
