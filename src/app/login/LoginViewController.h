#pragma once

#include "app/base/GenericViewController.h"
#include "app/session/NVSessionManagerDelegate.h"

class NVSessionManager;
class NVTextField;
class QCheckBox;
class QLabel;
class ZELUIButton;

// The first screen: user name, password and remember-me. It logs in through the app session and enters the
// app through "segue_login"; with a remembered device it shows the PIN screen first. A customer who must
// choose a new password goes through the first login, and one who asked to be remembered without having a
// bank PIN is offered a PIN of their own; the association of that PIN reports here too.
class LoginViewController : public GenericViewController, public NVSessionManagerDelegate
{
    Q_OBJECT

public:
    static inline const QString segueLogin = QStringLiteral("segue_login");

    // The app's side of the session (logins, logout) comes from the screen factory.
    explicit LoginViewController(NVSessionManager &app, QWidget *parent = nullptr);

    // Validates, then logs in; ignored while a login runs.
    void loginBtnPressed();
    void lostDataBtnPressed();
    // Both fields have text (blanks count).
    bool validate() const;
    // Whether the PIN screen may be shown when this screen comes on screen.
    bool shouldShowPin() const { return m_showPin; }
    // After the login, or the first login's new password: offers the PIN when the login asked to remember
    // the device and got no device token, else enters the app.
    void continueAfterLogin();
    // Back to this screen, then "segue_login".
    void enterApp();

    // The form exists once this screen has first come in front (null before).
    NVTextField *usernameTextField() const { return m_username; }
    NVTextField *passwordTextField() const { return m_password; }
    ZELUIButton *loginBtn() const { return m_loginBtn; }
    ZELUIButton *lostDataBtn() const { return m_lostDataBtn; }
    QCheckBox *quickLoginSwitch() const { return m_quickLoginSwitch; }
    // Why remember-me is off limits; hidden while the secure store works.
    QLabel *quickLoginNote() const { return m_quickLoginNote; }
    QLabel *logoImageView() const { return m_logo; }

    void didLoginWasOkWithResponse(const std::shared_ptr<SessionWrapper> &session) override;
    void didLoginFailedWithError(const Error &error) override;
    void didLogoutWithResponse(const QVariant &response, const Error &error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Return on the remember-me switch logs in, as in the fields.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The form and the logo, once this screen first comes in front.
    void buildViews();
    bool hasViews() const { return m_logo != nullptr; }
    // Where the intro leaves the logo.
    static QRect logoEnd();
    // The logo moves up and shrinks, then the controls fade in.
    void runIntro();
    // The reveal container over the login stack, unless one is already presented.
    ViewController *makeRoot();
    QList<QWidget *> controls() const;
    void showPinScreen();
    // The secure store's first answer: remember-me depends on it, and it corrects a first screen chosen from the
    // settings when they were wrong.
    void storeAnswered();
    // Nothing typed, switched or sent yet.
    bool isUntouched() const;

    NVTextField *m_username = nullptr;
    NVTextField *m_password = nullptr;
    ZELUIButton *m_loginBtn = nullptr;
    ZELUIButton *m_lostDataBtn = nullptr;
    QCheckBox *m_quickLoginSwitch = nullptr;
    QLabel *m_quickLoginLabel = nullptr;
    QLabel *m_quickLoginNote = nullptr;
    QLabel *m_logo = nullptr;
    bool m_showPin = true;
    bool m_introDone = false;
    bool m_loginRunning = false;
    bool m_rememberMe = false;
    bool m_offerPin = false;
    NVSessionManager &m_app;
};
