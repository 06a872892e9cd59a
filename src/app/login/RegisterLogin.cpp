#include "app/login/RegisterLogin.h"

#include "app/login/CommunicationPinViewController.h"
#include "app/login/DefinePinViewController.h"
#include "app/login/FirstLoginViewController.h"
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerLoginScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::loginViewController, [] { return new LoginViewController; });
    StoryboardNorvik::registerScreen(ScreenId::pinViewController, [] { return new InsertPinViewController; });
    StoryboardNorvik::registerScreen(ScreenId::firstLoginViewController, [] { return new FirstLoginViewController; });
    StoryboardNorvik::registerScreen(ScreenId::communicationPinViewController,
                                     [] { return new CommunicationPinViewController; });
    StoryboardNorvik::registerScreen(ScreenId::definePinViewController, [] { return new DefinePinViewController; });
}
