/*
 * Ties each messages screen identifier to a lambda that makes a new screen every time the factory
 * runs it.
 */
#include "features/messages/RegisterMessages.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/messages/screens/AlertsViewController.h"
#include "features/messages/screens/MessagesListViewController.h"
#include "features/messages/screens/MessagesViewController.h"

// The lambdas hold a reference to calls and not a copy, so calls must outlive every later creation
// of these screens.
void registerMessagesScreens(SessionCalls &calls)
{
    StoryboardNorvik::registerScreen(ScreenId::messagesListViewController,
                                     [&calls] { return new MessagesListViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::messagesViewController,
                                     [&calls] { return new MessagesViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::alertsViewController,
                                     [&calls] { return new AlertsViewController(calls); });
}
