#include "app/profile/RegisterProfile.h"

#include "app/profile/ProfileViewController.h"
#include "app/profile/SetupLoginImageViewController.h"
#include "app/profile/SetupNameViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerProfileScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::profileViewController, [] { return new ProfileViewController; });
    StoryboardNorvik::registerScreen(ScreenId::setupNameViewController, [] { return new SetupNameViewController; });
    StoryboardNorvik::registerScreen(ScreenId::setupLoginImageViewController,
                                     [] { return new SetupLoginImageViewController; });
}
