#include "app/shared/RegisterShared.h"

#include "app/shared/RequestResponseViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerSharedScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::requestResponseViewController,
                                     [] { return new RequestResponseViewController; });
}
