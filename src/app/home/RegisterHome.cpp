#include "app/home/RegisterHome.h"

#include "app/home/HomeViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerHomeScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::homeViewController, [] { return new HomeViewController; });
}
