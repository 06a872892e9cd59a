#pragma once

#include "sandbox/SandboxFault.h"

#include <QString>
#include <QStringList>

class AlertsViewController;
class AppFixture;
class MessageBubbleCell;
class MessagesListViewController;
class MessagesViewController;
class QWidget;

// Drives the conversation and alert screens of the app fixture's window as a customer would: the side menu,
// clicks on rows and their swipe buttons, typing into the search bar and the input bar.
namespace MessagesDriver {

// The screens on top of the front stack, when they are there (null otherwise).
MessagesListViewController *listScreen(AppFixture &app);
MessagesViewController *threadScreen(AppFixture &app);
AlertsViewController *alertsScreen(AppFixture &app);

// "Outros" then "Mensagens" in the side menu; waits for the list to have loaded.
MessagesListViewController *openFromMenu(AppFixture &app);
// Logs in with the menu, then openFromMenu.
MessagesListViewController *logInAndOpen(AppFixture &app, const QString &user, const QString &password);
// The subjects of the rows shown, in order.
QStringList subjects(MessagesListViewController *list);
// Clicks the segment (0 pending, 1 solved).
void chooseSegment(MessagesListViewController *list, int segment);
// Clicks the row; waits for the thread screen and the loader to go.
MessagesViewController *openRow(AppFixture &app, MessagesListViewController *list, int row);
// Uncovers the row's swipe buttons and clicks the one with that title.
bool tapSwipeButton(MessagesListViewController *list, int row, const QString &title);
// Clicks the search field and types the text (any characters), one key at a time.
void search(MessagesListViewController *list, const QString &text);

// Types into a widget that has the focus, one key at a time, whatever the characters.
void typeText(QWidget *widget, const QString &text);
// Types into the input bar and clicks its send button.
void send(MessagesViewController *thread, const QString &text);
// The bubbles on screen, top to bottom.
QList<MessageBubbleCell *> bubbles(MessagesViewController *thread);
// The title texts of the thread's day headers on screen, top to bottom.
QStringList dayHeaders(MessagesViewController *thread);
// A failure reply of the stand-in with the server's message.
SandboxFault serverError(const QByteArray &message);
// Back on the front stack; waits for the screen below to have loaded again.
bool goBack(AppFixture &app);

} // namespace MessagesDriver
