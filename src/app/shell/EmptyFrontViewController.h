#pragma once

#include "app/base/GenericViewController.h"

// The front screen of the reveal container until home is built: it takes its place in the container and
// hides the login's loader once it is on screen.
class EmptyFrontViewController : public GenericViewController
{
    Q_OBJECT

public:
    using GenericViewController::GenericViewController;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
