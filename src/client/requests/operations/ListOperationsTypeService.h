#pragma once

#include "client/core/Service.h"

// The kinds of operation: those that can be made favourites, or else those that are listed, or else all.
class ListOperationsTypeService : public Service
{
public:
    ListOperationsTypeService(bool onlyFavoritable, bool onlyListed);
};
