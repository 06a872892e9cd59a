/*
 * Fills the screen factory with one creator per profile screen, each building a fresh screen when
 * asked.
 */
#include "app/profile/RegisterProfile.h"

#include "app/profile/ProfileViewController.h"
#include "app/profile/SetupLoginImageViewController.h"
#include "app/profile/SetupNameViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerProfileScreens(NVSessionManager &app)
{
    // The creators hold app by reference, so it must outlive their registrations.
    StoryboardNorvik::registerScreen(ScreenId::profileViewController,
                                     [&app] { return new ProfileViewController(app); });
    // The onboarding steps need just the session calls, not the whole manager.
    StoryboardNorvik::registerScreen(ScreenId::setupNameViewController,
                                     [&app] { return new SetupNameViewController(app.calls()); });
    StoryboardNorvik::registerScreen(ScreenId::setupLoginImageViewController,
                                     [&app] { return new SetupLoginImageViewController(app.calls()); });
}
