/*
 * Loads the menu from the fixed path "menu" and reads data as MenuWrapper objects.
 */
#include "client/requests/menu/GetMenuService.h"

#include "client/models/menu/MenuWrapper.h"

GetMenuService::GetMenuService()
    : Service({.path = QStringLiteral("menu"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<MenuWrapper>()})
{
}
