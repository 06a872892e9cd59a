#include "features/cards/RegisterCards.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/cards/screens/CancelCardViewController.h"
#include "features/cards/screens/CardListViewController.h"
#include "features/cards/screens/CardMovementsDetailViewController.h"
#include "features/cards/screens/CardMovementsViewController.h"

void registerCardsScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::cardListViewController, [] { return new CardListViewController; });
    StoryboardNorvik::registerScreen(ScreenId::cardMovementsViewController,
                                     [] { return new CardMovementsViewController; });
    StoryboardNorvik::registerScreen(ScreenId::cardMovementsDetailViewController,
                                     [] { return new CardMovementsDetailViewController; });
    StoryboardNorvik::registerScreen(ScreenId::cancelCardViewController, [] { return new CancelCardViewController; });
}
