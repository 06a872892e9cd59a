#pragma once

#include "client/core/Service.h"

// The customer's favourite operations in the server's order, a list of FavoritesWrapper.
class ListFavorites : public Service
{
public:
    ListFavorites();
};
