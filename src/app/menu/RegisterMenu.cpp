/*
 * The registered lambda builds a new side menu on each call and holds app by reference, so app
 * must outlive it.
 */
#include "app/menu/RegisterMenu.h"

#include "app/menu/MenuViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerMenuScreens(NVSessionManager &app)
{
    StoryboardNorvik::registerScreen(ScreenId::menuViewController, [&app] { return new MenuViewController(app); });
}
