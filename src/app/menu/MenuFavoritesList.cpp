#include "app/menu/MenuFavoritesList.h"

#include "app/base/GenericViewController.h"
#include "app/menu/MenuFavoritesCell.h"
#include "app/session/NVSessionManager.h"
#include "client/core/ResultModels.h"
#include "client/models/transfers/FavoritesWrapper.h"
#include "client/requests/transfers/DeleteFavoriteService.h"
#include "client/requests/transfers/ListFavorites.h"
#include "client/session/Call.h"
#include "platform/Error.h"
#include "platform/lists/CollectionView.h"

namespace {

// The favourites mode's layout: items as wide as the list less 90 points, in one column that starts under the
// header, as the menu's does.
constexpr int menuFavoritesListItemHeight = 40;
constexpr int widthAroundItems = 90;
constexpr int spacing = 20;
const QMargins sectionInset(10, 10, 80, 50);

} // namespace

MenuFavoritesList::MenuFavoritesList(CollectionView *collectionView, GenericViewController *screen)
    : QObject(screen),
      m_collectionView(collectionView),
      m_screen(screen)
{
    collectionView->registerCell(QString::fromLatin1(MenuFavoritesCell::identifier), [this] {
        auto *cell = new MenuFavoritesCell;
        connect(cell, &MenuFavoritesCell::deleteBtnPressed, this,
                [this](MenuFavoritesCell *pressed) { removeFavorite(pressed->favorite()); });
        return cell;
    });
}

void MenuFavoritesList::load()
{
    // The list shows what the data holds at every moment: nothing until the reply.
    m_favorites.clear();
    reloadCollection();
    m_loading = true;
    if (!m_screen)
        return;
    const QPointer<MenuFavoritesList> self(this);
    m_screen->showLoader();
    m_screen->call(
        std::make_shared<ListFavorites>(),
        [self](const QVariant &result) {
            if (self)
                self->loaded(ResultModels::listOf<FavoritesWrapper>(result));
        },
        [self](const Error &) {
            // The data was emptied when the load started; the list shows that.
            if (self)
                self->loaded({});
        },
        {.kind = QByteArrayLiteral("menuFavorites")});
}

void MenuFavoritesList::loaded(const QList<std::shared_ptr<FavoritesWrapper>> &favorites)
{
    m_favorites = favorites;
    m_loading = false;
    reloadCollection();
    if (m_screen)
        m_screen->hideLoader();
}

void MenuFavoritesList::removeFavorite(const std::shared_ptr<FavoritesWrapper> &favorite)
{
    // One request at a time: a second press while one runs sends nothing.
    if (!favorite || m_loading || (m_deletion && m_deletion->isOpen()))
        return;
    if (!m_screen)
        return;
    const QPointer<MenuFavoritesList> self(this);
    m_screen->showLoader();
    GenericViewController::CallOptions options;
    // A lost answer is learned from the favourites the bank holds (the entry loads them): they are shown, and no
    // other deletion is sent while the call is open.
    options.resolved = [self](OutcomeResolution::Answer answer, const QVariant &favorites) {
        if (!self || answer == OutcomeResolution::Unconfirmed)
            return;
        self->loaded(ResultModels::listOf<FavoritesWrapper>(favorites));
    };
    m_deletion = m_screen->call(
        std::make_shared<DeleteFavoriteService>(favorite->identifier),
        [self](const QVariant &) {
            if (self)
                self->load(); // under the loader already shown
        },
        [self](const Error &) {
            if (self)
                self->m_screen->hideLoader();
        },
        options);
}

void MenuFavoritesList::reloadCollection()
{
    if (m_collectionView && m_collectionView->dataSource() == this)
        m_collectionView->reloadData();
}

int MenuFavoritesList::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_favorites.size());
}

CollectionViewCell *MenuFavoritesList::cellForItemAtIndexPath(CollectionView *collectionView,
                                                              const IndexPath &indexPath)
{
    auto *cell = static_cast<MenuFavoritesCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(MenuFavoritesCell::identifier), indexPath));
    cell->setFavorite(m_favorites.value(indexPath.item()));
    return cell;
}

void MenuFavoritesList::moveItemAtIndexPath(CollectionView *, const IndexPath &from, const IndexPath &to)
{
    // Only this screen's order changes; the next load shows the server's again.
    m_favorites.move(from.item(), to.item());
}

QSize MenuFavoritesList::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &)
{
    return QSize(collectionView->viewport()->width() - widthAroundItems, menuFavoritesListItemHeight);
}

QMargins MenuFavoritesList::insetForSectionAtIndex(CollectionView *, int)
{
    return sectionInset;
}

int MenuFavoritesList::minimumLineSpacingForSectionAtIndex(CollectionView *, int)
{
    return spacing;
}

int MenuFavoritesList::minimumInteritemSpacingForSectionAtIndex(CollectionView *, int)
{
    return spacing;
}

void MenuFavoritesList::didHighlightItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    if (CollectionViewCell *cell = collectionView->cellForItemAtIndexPath(indexPath))
        cell->setHighlighted(true);
}

void MenuFavoritesList::didUnhighlightItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    if (CollectionViewCell *cell = collectionView->cellForItemAtIndexPath(indexPath))
        cell->setHighlighted(false);
}
