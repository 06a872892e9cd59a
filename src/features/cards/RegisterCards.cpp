#include "features/cards/RegisterCards.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerCardsScreens()
{
}
