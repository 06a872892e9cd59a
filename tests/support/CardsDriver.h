#pragma once

#include "platform/views/ViewController.h"

#include <QString>

class AppFixture;
class CancelCardViewController;
class CardCell;
class CardListViewController;
class CardMovementsDetailViewController;
class CardMovementsViewController;
class MovementCell;
class CardScreen;

// Drives the card screens of the app fixture's window as a customer would: the side menu, clicks on tiles and
// their buttons, the pickers' rows and their Cancel and Done.
namespace CardsDriver {

// The card list on top of the front stack, when it is there (null otherwise).
CardListViewController *listScreen(AppFixture &app);
// The screen presented over the card list (null without one), and the same when it is a Screen.
ViewController *presentedScreen(CardListViewController *list);
template <class Screen>
Screen *presented(CardListViewController *list)
{
    return list ? qobject_cast<Screen *>(presentedScreen(list)) : nullptr;
}

// "Cheques e cartões" then the entry ("Cartões" unless told) in the side menu; waits for the list to have loaded.
CardListViewController *openFromMenu(AppFixture &app,
                                     const QString &entryKey = QStringLiteral("MENU_CHECKSCARDS_CARDS"));
// Logs in with the menu, then openFromMenu.
CardListViewController *logInAndOpen(AppFixture &app, const QString &user, const QString &password);

CardCell *tile(CardListViewController *list, int index);
// Clicks the part of the tile that shows, and waits for the tiles to settle.
void tapTile(CardListViewController *list, int index);
// Clicks the tile's cancellation button; waits for the form.
CancelCardViewController *openCancellation(CardListViewController *list, int index);
// Clicks the tile's movements button; waits for the screen (not for its load).
CardMovementsViewController *openMovements(CardListViewController *list, int index);
// The movement row shown at the row, null when it does not show.
MovementCell *movementRow(CardMovementsViewController *screen, int row);
// Clicks the row's right-hand part; waits for the detail.
CardMovementsDetailViewController *openDetail(CardMovementsViewController *screen, int row);

// Clicks the summary band, moves the card picker to the row, and clicks Done (or Cancel).
void pickCard(CardScreen *screen, int row, bool done = true);
// Clicks the reason button, moves the reason picker to the row and clicks Done.
void pickReason(CancelCardViewController *form, int row);
// Closes the screen with its bar's close item; waits until it has gone.
bool close(ViewController *screen);

} // namespace CardsDriver
