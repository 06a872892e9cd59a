#pragma once

#include "app/base/GenericViewController.h"

class NVSessionManager;
class QAction;
class QLabel;
class ZELUIButton;

// Offers a quick-login PIN to a customer who asked to be remembered and has no bank PIN. "Define" leads to
// the PIN definition; "SKIP" enters the app without one; "BACK" logs out and returns to the login screen.
class CommunicationPinViewController : public GenericViewController
{
    Q_OBJECT

public:
    // The app's side of the session (logins, logout) comes from the screen factory.
    explicit CommunicationPinViewController(NVSessionManager &app, QWidget *parent = nullptr);

    bool endsWithSession() const override { return true; }

    void onDefinePinBtn();
    void goBackToPreviousViewController();
    void skipToNextViewController();

    ZELUIButton *definePinBtn() const { return m_definePinBtn; }
    QAction *backItem() const { return m_backItem; }
    QAction *skipItem() const { return m_skipItem; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setupView();

    QLabel *m_logo = nullptr;
    QLabel *m_infoLabel = nullptr;
    ZELUIButton *m_definePinBtn = nullptr;
    QAction *m_backItem = nullptr;
    QAction *m_skipItem = nullptr;
    NVSessionManager &m_app;
};
