#pragma once

#include "client/core/Service.h"

// Deletes a favourite; the result is the whole decoded reply.
class DeleteFavoriteService : public Service
{
public:
    explicit DeleteFavoriteService(const QString &identifier);
};
