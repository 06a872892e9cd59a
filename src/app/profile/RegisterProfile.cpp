#include "app/profile/RegisterProfile.h"

#include "app/profile/ProfileViewController.h"
#include "app/profile/SetupLoginImageViewController.h"
#include "app/profile/SetupNameViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerProfileScreens(NVSessionManager &app)
{
    StoryboardNorvik::registerScreen(ScreenId::profileViewController,
                                     [&app] { return new ProfileViewController(app); });
    StoryboardNorvik::registerScreen(ScreenId::setupNameViewController, [] { return new SetupNameViewController; });
    StoryboardNorvik::registerScreen(ScreenId::setupLoginImageViewController,
                                     [] { return new SetupLoginImageViewController; });
}
