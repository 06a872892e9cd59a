#pragma once

#include "app/challenges/ChallengeScreen.h"

class QLabel;
class ZELUIButton;

// A confirmation: the challenge's message and an OK button that answers "".
class OkChallengeViewController : public ChallengeScreen
{
    Q_OBJECT

public:
    explicit OkChallengeViewController(QWidget *parent = nullptr);

    void okBtnPressed();

    QLabel *label() const { return m_label; }
    ZELUIButton *okBtn() const { return m_okBtn; }

protected:
    void viewDidLoad() override;
    // Return answers as OK does, with the keyboard on the screen as it shows.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_label = nullptr;
    ZELUIButton *m_okBtn = nullptr;
};
