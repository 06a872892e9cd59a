#pragma once

#include "app/base/GenericViewController.h"

class AddContactMailBtn;
class NVTextField;
class QLabel;
class SessionCalls;
class ZELUIButton;

// Onboarding: asks for the name the customer wants to be called by, then leads to the picture. The name is
// not kept anywhere, so no road leads here yet.
class SetupNameViewController : public GenericViewController
{
    Q_OBJECT

public:
    explicit SetupNameViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // Pushes the picture step.
    void continueBtnPressed();

    QLabel *topInfoLabel() const { return m_topInfoLabel; }
    QLabel *bottomInfoLabel() const { return m_bottomInfoLabel; }
    NVTextField *nameTextField() const { return m_nameTextField; }
    ZELUIButton *continueBtn() const { return m_continueBtn; }
    // An e-mail drop-down that nothing reads yet.
    AddContactMailBtn *testBtn() const { return m_testBtn; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_topInfoLabel = nullptr;
    QLabel *m_bottomInfoLabel = nullptr;
    NVTextField *m_nameTextField = nullptr;
    ZELUIButton *m_continueBtn = nullptr;
    AddContactMailBtn *m_testBtn = nullptr;
};
