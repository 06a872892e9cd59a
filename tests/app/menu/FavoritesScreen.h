#pragma once

#include "app/base/GenericViewController.h"
#include "app/menu/MenuFavoritesList.h"
#include "platform/lists/CollectionView.h"
#include "support/AppFixture.h"

#include <QVBoxLayout>

// A screen whose whole view is a collection in the side menu's favourites mode, as the menu holds it.
class FavoritesScreen : public GenericViewController
{
public:
    FavoritesScreen()
        : GenericViewController(AppFixture::calls()),
          collection(new CollectionView(this)),
          list(new MenuFavoritesList(collection, this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(collection);
        collection->setDataSource(list);
        collection->setDelegate(list);
    }

    CollectionView *collection;
    MenuFavoritesList *list;
};
