/*
 * Enters the card screens in the storyboard's table as factories, each building its screen only
 * when it is run and handing it the session calls.
 */
#include "features/cards/RegisterCards.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/cards/screens/CancelCardViewController.h"
#include "features/cards/screens/CardListViewController.h"
#include "features/cards/screens/CardMovementsDetailViewController.h"
#include "features/cards/screens/CardMovementsViewController.h"

void registerCardsScreens(SessionCalls &calls)
{
    // The factories hold calls by reference, not by copy, so that object must outlive every later
    // creation of a card screen.
    StoryboardNorvik::registerScreen(ScreenId::cardListViewController,
                                     [&calls] { return new CardListViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::cardMovementsViewController,
                                     [&calls] { return new CardMovementsViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::cardMovementsDetailViewController,
                                     [&calls] { return new CardMovementsDetailViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::cancelCardViewController,
                                     [&calls] { return new CancelCardViewController(calls); });
}
