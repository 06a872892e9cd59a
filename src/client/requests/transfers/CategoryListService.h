#pragma once

#include "client/core/Service.h"

// The transfer categories, a list of CategoriesWrapper.
class CategoryListService : public Service
{
public:
    CategoryListService();
};
