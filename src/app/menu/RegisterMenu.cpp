#include "app/menu/RegisterMenu.h"

#include "app/menu/MenuViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerMenuScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::menuViewController, [] { return new MenuViewController; });
}
