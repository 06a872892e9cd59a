/*
 * Gives the reveal container a plain front screen with a light background, a menu button and no
 * loader.
 */
#include "app/shell/EmptyFrontViewController.h"

#include "app/shell/Mivra.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

void EmptyFrontViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
}

void EmptyFrontViewController::viewDidAppear(bool animated)
{
    GenericViewController::viewDidAppear(animated);
    // Done on appearing because the menu's width is computed from this screen's.
    Mivra::setupNavigationBar(this);
    hideLoader();
}
