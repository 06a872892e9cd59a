/*
 * Registers the constructor behind rootViewController, which must happen before that screen is
 * opened.
 */
#include "app/shell/RegisterShell.h"

#include "app/shell/RootViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerShellScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::rootViewController, [] { return new RootViewController; });
}
