#pragma once

#include "platform/views/RevealViewController.h"

// The reveal container shown after login, presented over the login stack by "segue_login": the side menu
// behind, and in front a navigation stack that starts with the home screen.
class RootViewController : public RevealViewController
{
    Q_OBJECT

public:
    explicit RootViewController(QWidget *parent = nullptr);
};
