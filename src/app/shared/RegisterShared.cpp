/*
 * Registers a maker that builds a new result screen on each call; it captures the session calls by
 * reference, so they must outlive it.
 */
#include "app/shared/RegisterShared.h"

#include "app/shared/RequestResponseViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerSharedScreens(SessionCalls &calls)
{
    StoryboardNorvik::registerScreen(ScreenId::requestResponseViewController,
                                     [&calls] { return new RequestResponseViewController(calls); });
}
