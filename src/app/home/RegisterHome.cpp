/*
 * Registers a maker for the home screen; it captures calls by reference, so that object must
 * outlive it.
 */
#include "app/home/RegisterHome.h"

#include "app/home/HomeViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerHomeScreens(SessionCalls &calls)
{
    StoryboardNorvik::registerScreen(ScreenId::homeViewController, [&calls] { return new HomeViewController(calls); });
}
