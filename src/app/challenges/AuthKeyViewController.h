#pragma once

#include "app/challenges/KeypadChallengeViewController.h"

// Three positions of the customer's authentication key, named by the challenge's question ("3,5,7" shows
// "3ª", "5ª" and "7ª"). A question that does not name three positions cannot be answered: the screen says so
// and only close is left.
class AuthKeyViewController : public KeypadChallengeViewController
{
    Q_OBJECT

public:
    explicit AuthKeyViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
    void paintBox(int index, bool filled) override;
};
