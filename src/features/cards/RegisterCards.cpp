#include "features/cards/RegisterCards.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/cards/screens/CancelCardViewController.h"
#include "features/cards/screens/CardListViewController.h"

void registerCardsScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::cardListViewController, [] { return new CardListViewController; });
    StoryboardNorvik::registerScreen(ScreenId::cancelCardViewController, [] { return new CancelCardViewController; });
}
