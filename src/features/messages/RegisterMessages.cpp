#include "features/messages/RegisterMessages.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/messages/screens/AlertsViewController.h"
#include "features/messages/screens/MessagesListViewController.h"
#include "features/messages/screens/MessagesViewController.h"

void registerMessagesScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::messagesListViewController,
                                     [] { return new MessagesListViewController; });
    StoryboardNorvik::registerScreen(ScreenId::messagesViewController, [] { return new MessagesViewController; });
    StoryboardNorvik::registerScreen(ScreenId::alertsViewController, [] { return new AlertsViewController; });
}
