/*
 * Asks for the transfer categories with the token and reads the list of CategoriesWrapper from the
 * reply's "data".
 */
#include "client/requests/transfers/CategoryListService.h"

#include "client/models/transfers/CategoriesWrapper.h"

CategoryListService::CategoryListService()
    : Service({.path = QStringLiteral("transfers/categories"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<CategoriesWrapper>()})
{
}
