#pragma once

#include "app/base/GenericViewController.h"
#include "app/login/PinPadView.h"
#include "app/session/NVSessionManagerDelegate.h"

class NVSessionManager;
class QLabel;
class ZELUIButton;

// The quick login of a remembered device: six digits on the keypad (or the keyboard) log in with the device
// token. The customer may also forget the remembered user here.
class InsertPinViewController : public GenericViewController, public NVSessionManagerDelegate
{
    Q_OBJECT

public:
    static constexpr int pinLength = PinPadView::pinLength;

    // The app's side of the session (logins, logout) comes from the screen factory.
    explicit InsertPinViewController(NVSessionManager &app, QWidget *parent = nullptr);

    // The avatar shown without a stored photo: made once, on whichever thread asks first (the start's worker).
    static QImage emptyAvatar();

    void clearPin();
    void validatePin();
    // Tells the failure (unless the challenge screen has) and empties the PIN.
    void wrongPin(const Error &error);
    // Asks whether to forget the remembered user.
    void cancelBtnPressed();
    // Tells the bank to forget the device (unawaited), forgets it here and returns to the login screen.
    void clearSavedUser();

    const QStringList &pin() const { return m_pinPad->digits(); }
    ZELKeyPad *keyPad() const { return m_pinPad->keyPad(); }
    QList<QLabel *> pinImages() const { return m_pinPad->dots(); }
    QLabel *avatarImageView() const { return m_avatar; }
    ZELUIButton *cancelBtn() const { return m_cancelBtn; }

    void didLoginWasOkWithResponse(const std::shared_ptr<SessionWrapper> &session) override;
    // Also forgets the device for a dead remember-me token, and leaves a screen whose device is forgotten.
    void didLoginFailedWithError(const Error &error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setupAvatarImage();
    // A customer who must choose a new password cannot do it here: the session ends.
    void passwordLoginNeeded();
    void returnToLogin();

    // Locked while the quick login runs, so that a digit typed meanwhile cannot send a second one.
    PinPadView *m_pinPad = nullptr;
    QLabel *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    ZELUIButton *m_cancelBtn = nullptr;
    NVSessionManager &m_app;
};
