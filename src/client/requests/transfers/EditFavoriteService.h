#pragma once

#include "client/core/Service.h"

// Gives a favourite another alias; the reply is the favourite (FavoritesWrapper). The favourite's identifier
// and the alias must be given; a null one fails the call before anything is sent.
class EditFavoriteService : public Service
{
public:
    EditFavoriteService(const QString &identifier, const QString &alias);
};
