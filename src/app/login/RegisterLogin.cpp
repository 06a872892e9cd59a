/*
 * Ties each login screen's identifier to a function that builds the screen with the app's session
 * manager.
 */
#include "app/login/RegisterLogin.h"

#include "app/login/CommunicationPinViewController.h"
#include "app/login/DefinePinViewController.h"
#include "app/login/FirstLoginViewController.h"
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerLoginScreens(NVSessionManager &app)
{
    // The creators hold the manager by reference and build a new screen at each call, so it must
    // outlive every use of them. The screens come without a parent: whoever asks for one has to
    // see to its ownership.
    StoryboardNorvik::registerScreen(ScreenId::loginViewController, [&app] { return new LoginViewController(app); });
    StoryboardNorvik::registerScreen(ScreenId::pinViewController, [&app] { return new InsertPinViewController(app); });
    StoryboardNorvik::registerScreen(ScreenId::firstLoginViewController,
                                     [&app] { return new FirstLoginViewController(app); });
    StoryboardNorvik::registerScreen(ScreenId::communicationPinViewController,
                                     [&app] { return new CommunicationPinViewController(app); });
    StoryboardNorvik::registerScreen(ScreenId::definePinViewController,
                                     [&app] { return new DefinePinViewController(app); });
}
