/*
 * Adds one row: the menu is fetched without parameters or body.
 */
#include "../CatalogueRows.h"

#include "client/requests/menu/GetMenuService.h"

void CatalogueRows::addMenuRows()
{
    QTest::newRow("GetMenuService") << int(LoggedIn) << make<GetMenuService>() << "GET menu" << withToken << "";
}
