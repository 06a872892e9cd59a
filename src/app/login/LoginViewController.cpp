#include "app/login/LoginViewController.h"

#include "app/login/DefinePinViewController.h"
#include "app/login/FirstLoginViewController.h"
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginStyle.h"
#include "app/login/PasswordChangeInDoubt.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/CallFailure.h"
#include "client/core/Quillon.h"
#include "client/core/RestService.h"
#include "client/core/ServerCode.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/SecureStore.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/FocusRing.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/extensions/TextFieldDelegate.h"
#include "ui/style/BrandPalette.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <utility>

namespace {

constexpr double introDelaySeconds = 0.9;
constexpr double logoMoveSeconds = 0.7;
constexpr double fadeInSeconds = 0.3;
constexpr qreal logoEndScale = 0.75;
constexpr int logoRise = 200;
// The switch's picture, and round it the room the keyboard's ring takes, a pill round the pill.
constexpr QRect switchPicture(30, 427, 48, 28);
constexpr int switchRingRoom = 5;
const QRect logoStart(67, 285, 240, 96);

// Shown asynchronously, as the platform's alerts posted from a button's action are.
void showAlertLater(QObject *context, AlertView *(*show)(const QString &, AlertView::Callback), const QString &message)
{
    QMetaObject::invokeMethod(
        context, [show, message] { show(message, {}); }, Qt::QueuedConnection);
}

} // namespace

LoginViewController::LoginViewController(NVSessionManager &app, QWidget *parent)
    : GenericViewController(app.calls(), parent),
      m_app(app)
{
    registerSegue(segueLogin, StoryboardSegue::Kind::Present, [this] { return makeRoot(); });
}

void LoginViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    // Under the PIN screen the form would only hold up its first paint: it is made when this screen comes in front.
    if (!TokenManager::hasToken())
        buildViews();
    if (NavigationController *navigation = navigationController()) {
        // Not animated: nothing is on screen yet, and an animation started now would end on the sizes the
        // stack has before the window lays it out.
        navigation->setNavigationBarHidden(true, false);
        navigation->navigationBar()->setTransparent(true);
    }
    m_showPin = true;
}

void LoginViewController::buildViews()
{
    m_logo = new QLabel(this);
    m_logo->setScaledContents(true);
    m_logo->setGeometry(m_introDone ? logoEnd() : logoStart);

    m_username = LoginStyle::makeField(this, QStringLiteral("icon_user"), QStringLiteral("USERNAME_PLACEHOLDER"));
    m_username->setGeometry(30, 300, 315, 48);
    m_password = LoginStyle::makeField(this, QStringLiteral("icon_key"), QStringLiteral("PASSWORD_PLACEHOLDER"));
    m_password->setGeometry(30, 360, 315, 48);
    m_password->setEchoMode(QLineEdit::Password);
    // A keyboard hint only: the demo passwords hold letters.
    m_password->setInputMethodHints(Qt::ImhPreferNumbers);
    TextFieldDelegate::install(this, m_password);
    // Return in either field logs in, as Entrar does.
    connect(m_username, &QLineEdit::returnPressed, this, [this] { loginBtnPressed(); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { loginBtnPressed(); });

    m_quickLoginSwitch = new QCheckBox(this);
    m_quickLoginSwitch->setGeometry(
        switchPicture.adjusted(-switchRingRoom, -switchRingRoom, switchRingRoom, switchRingRoom));
    FocusRing::setInset(m_quickLoginSwitch, 0);
    // The ring's line runs a point inside the edge: half its height less that point rounds it whole.
    FocusRing::setRadius(m_quickLoginSwitch, m_quickLoginSwitch->height() / 2.0 - 1);
    connect(m_quickLoginSwitch, &QCheckBox::toggled, this, [this] { m_showPin = true; });
    m_quickLoginLabel = View::plainLabel(this, 15, BrandPalette::lightBackground());
    m_quickLoginLabel->setText(NVLocalized("QUICKLOGIN"));
    m_quickLoginLabel->setGeometry(88, 424, 257, 34);
    m_quickLoginNote = View::plainLabel(this, 12, BrandPalette::lightGreen());
    m_quickLoginNote->setText(NVLocalized("QUICKLOGIN_UNAVAILABLE"));
    m_quickLoginNote->setWordWrap(true);
    m_quickLoginNote->setGeometry(88, 452, 257, 32);

    m_loginBtn = LoginStyle::makeOutlinedButton(NVLocalized("LOGIN_BUTTON"), this);
    m_loginBtn->setGeometry(30, 492, 315, 48);
    connect(m_loginBtn, &QPushButton::clicked, this, [this] { loginBtnPressed(); });

    m_lostDataBtn = new ZELUIButton(NVLocalized("LOST_DATA"), this);
    m_lostDataBtn->setGeometry(30, 556, 315, 40);
    m_lostDataBtn->setNormalTintColor(BrandPalette::lightBackground());
    connect(m_lostDataBtn, &QPushButton::clicked, this, [this] { lostDataBtnPressed(); });

    // The logo's picture last: at the start it is still being drawn on a worker while the form is made.
    m_logo->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("logo"))));
    for (QWidget *control : controls())
        ViewEffect::setAlpha(control, m_introDone ? 1.0 : 0.0);
    // Made while this screen shows (it comes in front from under the PIN screen): they show only when told.
    if (isVisible()) {
        m_logo->show();
        for (QWidget *control : controls())
            control->show();
    }
}

QRect LoginViewController::logoEnd()
{
    QRect end(QPoint(0, 0), logoStart.size() * logoEndScale);
    end.moveCenter(logoStart.center() - QPoint(0, logoRise));
    return end;
}

QList<QWidget *> LoginViewController::controls() const
{
    return {m_username, m_password, m_loginBtn, m_lostDataBtn, m_quickLoginSwitch, m_quickLoginLabel, m_quickLoginNote};
}

void LoginViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    m_app.setManager(this);
    // Chosen before the store answers, where the settings say: its answer corrects the rare wrong choice.
    if (m_showPin && TokenManager::hasToken())
        showPinScreen();
    NavigationController *navigation = navigationController();
    if (!hasViews() && (!navigation || navigation->topViewController() == this))
        buildViews();
    TokenManager::whenTokenKnown(this, [this] { storeAnswered(); });
}

void LoginViewController::showPinScreen()
{
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    navigation->pushViewController(StoryboardNorvik::instantiateViewController(ScreenId::pinViewController), false);
    m_showPin = false;
}

void LoginViewController::storeAnswered()
{
    // Without a working store remember-me would silently keep nothing.
    if (hasViews()) {
        const bool storeWorks = TokenManager::secureStore()->isAvailable();
        m_quickLoginSwitch->setEnabled(storeWorks);
        m_quickLoginLabel->setEnabled(storeWorks);
        m_quickLoginNote->setVisible(!storeWorks);
    }
    NavigationController *navigation = navigationController();
    if (!navigation || navigation->presentedViewController())
        return;
    const bool stored = !TokenManager::token().isEmpty();
    if (!stored && qobject_cast<InsertPinViewController *>(navigation->topViewController()))
        navigation->popToViewController(this, false);
    else if (stored && m_showPin && navigation->topViewController() == this && isUntouched())
        showPinScreen();
}

bool LoginViewController::isUntouched() const
{
    return !m_loginRunning && m_username->text().isEmpty() && m_password->text().isEmpty()
        && !m_quickLoginSwitch->isChecked();
}

void LoginViewController::viewDidAppear(bool animated)
{
    GenericViewController::viewDidAppear(animated);
    if (!m_introDone)
        ViewAnimation::after(introDelaySeconds, this, [this] { runIntro(); });
}

void LoginViewController::runIntro()
{
    m_introDone = true;
    // Under the PIN screen since the start: the views are made as the intro leaves them.
    if (!hasViews())
        return;
    ViewAnimation::animate(m_logo, "geometry", logoEnd(), logoMoveSeconds, [this](bool) {
        for (QWidget *control : controls())
            ViewAnimation::animate(ViewEffect::of(control), "opacity", 1.0, fadeInSeconds);
        if (NavigationController *navigation = navigationController())
            navigation->setNavigationBarHidden(false, true);
    });
}

void LoginViewController::viewDidDisappear(bool animated)
{
    GenericViewController::viewDidDisappear(animated);
    // Under the login's own challenge the form stays: the login goes on from it, or the customer comes back to it.
    if (m_loginRunning || !hasViews())
        return;
    m_username->clear();
    m_password->clear();
    const QSignalBlocker quiet(m_quickLoginSwitch);
    m_quickLoginSwitch->setChecked(false);
}

bool LoginViewController::validate() const
{
    return !m_username->text().isEmpty() && !m_password->text().isEmpty();
}

void LoginViewController::loginBtnPressed()
{
    // A second Return or tap while the first login runs sends nothing.
    if (m_loginRunning)
        return;
    if (!validate()) {
        showAlertLater(this, AlertAdditions::showFailure, NVLocalized("LOGIN_EMPTY_FIELDS"));
        return;
    }
    showLoader();
    m_loginRunning = true;
    m_rememberMe = m_quickLoginSwitch->isEnabled() && m_quickLoginSwitch->isChecked();
    if (!m_app.performLoginWithUser(m_username->text(), m_password->text(), m_rememberMe, this).isNull()) {
        // Another session operation runs; its outcome will come.
        m_loginRunning = false;
    }
}

void LoginViewController::keyPressEvent(QKeyEvent *event)
{
    // The switch takes Space and passes Return on to its screen.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && hasViews()
        && m_quickLoginSwitch->hasFocus()) {
        loginBtnPressed();
        return;
    }
    GenericViewController::keyPressEvent(event);
}

void LoginViewController::lostDataBtnPressed()
{
    showAlertLater(this, AlertAdditions::showNotice, NVLocalized("LOST_DATA_MSG"));
}

void LoginViewController::didLoginWasOkWithResponse(const std::shared_ptr<SessionWrapper> &session)
{
    // Not a login of this screen: the device association of the PIN definition.
    if (!std::exchange(m_loginRunning, false)) {
        enterApp();
        return;
    }
    // A password the bank took settles a first login's change in doubt, whichever it was.
    PasswordChangeInDoubt::forget(m_username->text());
    // A customer without a bank PIN who asked to be remembered defines a PIN of their own.
    m_offerPin = m_rememberMe && session->deviceToken.isEmpty();
    if (session->customer && session->customer->status == CustomerWrapper::passwordChangeStatus) {
        hideLoader();
        ViewController *screen = StoryboardNorvik::instantiateViewController(ScreenId::firstLoginViewController);
        if (auto *firstLogin = qobject_cast<FirstLoginViewController *>(screen)) {
            firstLogin->setOldPassword(m_password->text());
            firstLogin->setCustomer(m_username->text());
        }
        navigationController()->pushViewController(screen, true);
        return;
    }
    continueAfterLogin();
}

void LoginViewController::continueAfterLogin()
{
    if (!m_offerPin) {
        enterApp();
        return;
    }
    hideLoader();
    navigationController()->pushViewController(
        StoryboardNorvik::instantiateViewController(ScreenId::communicationPinViewController), true);
}

void LoginViewController::enterApp()
{
    m_app.forgetPassword();
    // The screens of the first login and the PIN go, so that a logout comes back to this screen, or to the
    // PIN screen of a device remembered meanwhile.
    if (NavigationController *navigation = navigationController())
        navigation->popToViewController(this, false);
    // The loader stays: the front screen of the container hides it.
    performSegue(segueLogin, nullptr);
}

void LoginViewController::didLoginFailedWithError(const Error &error)
{
    const bool ownLogin = std::exchange(m_loginRunning, false);
    // A login whose challenge failed or was closed starts again with the password, as a new login.
    if (isChallengeOutcome(error) && hasViews())
        m_password->clear();
    NavigationController *navigation = navigationController();
    auto *definePin = navigation ? qobject_cast<DefinePinViewController *>(navigation->topViewController()) : nullptr;
    // An association whose answer was lost may have tied the PIN to this device, with a device token that never
    // came: a new association replaces it, and the session runs on without it.
    if (definePin && CallFailure::isUnanswered(error))
        showFailureAlert(NVLocalized("Error.OutcomeUnknown.Pin.Msg"));
    else if (ownLogin && ServerCode::of(error) == ServerCode::InvalidPassword
             && PasswordChangeInDoubt::isInDoubt(m_username->text()))
        // The refused password may be the one a first login's change in doubt replaced, or the new one, tried first
        // as the change's own words advised: the refusal does not say which, so the advice names the other one, the
        // old first.
        showFailureAlert(errorMessageForError(error) + QStringLiteral("\n\n")
                         + NVLocalized("Error.OutcomeUnknown.Password.Refused.Msg"));
    else
        showFailureAlert(error);
    hideLoader();
    // A refused association: the PIN definition starts over.
    if (definePin)
        definePin->startOver();
}

void LoginViewController::didLogoutWithResponse(const QVariant &, const Error &)
{
    hideLoader();
}

ViewController *LoginViewController::makeRoot()
{
    // Performed while the container shows, it would stack a second one.
    const ViewController *base = navigationController();
    if (!base)
        base = this;
    if (base->presentedViewController())
        return nullptr;
    return StoryboardNorvik::instantiateViewController(ScreenId::rootViewController);
}
