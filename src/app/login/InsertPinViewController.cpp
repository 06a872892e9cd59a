/*
 * Turns a full PIN into a login and routes its outcome. The pad's completion calls validatePin,
 * which hands the digits to the session manager and locks the pad; the answer comes back through
 * didLoginWasOkWithResponse or didLoginFailedWithError, and both unlock it. Success runs the login
 * segue on the bottom screen of the navigation stack, unless the customer's status demands a new
 * password. That case, a forgotten device and a confirmed change of user end in returnToLogin.
 */
#include "app/login/InsertPinViewController.h"

#include "app/session/NVSessionManager.h"
#include "client/core/Quillon.h"
#include "client/core/ServerCode.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/authentication/DeleteRememberMeService.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/extensions/CircularImage.h"
#include "ui/style/BrandPalette.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// Side of the avatar label, also passed as the size of both the stored photo and the empty
// picture, so the three change together.
constexpr int insertPinAvatarSide = 96;

} // namespace

InsertPinViewController::InsertPinViewController(NVSessionManager &app, QWidget *parent)
    : GenericViewController(app.calls(), parent),
      m_app(app)
{
    // The only way back is to forget the remembered user. Said before the push, so the bar never makes the button.
    navigationItem()->setHidesBackButton(true);
}

void InsertPinViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    setFocusPolicy(Qt::StrongFocus);

    // Laid out once from the width at load. At a width of 375 the avatar starts at (375 - 96) / 2
    // = 139; downwards it ends at 166, the name at 206, the pad at 580, and the button starts at
    // 598.
    m_avatar = new QLabel(this);
    m_avatar->setGeometry((width() - insertPinAvatarSide) / 2, 70, insertPinAvatarSide, insertPinAvatarSide);
    m_name = View::plainLabel(this, 17, Qt::white);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setGeometry(20, 176, width() - 40, 30);

    m_pinPad = new PinPadView(this);
    m_pinPad->setGeometry(30, 236, width() - 60, 344);
    m_pinPad->setCompletion([this] { validatePin(); });

    m_cancelBtn = new ZELUIButton(NVLocalized("QUICKLOGIN_OTHER_USER"), this);
    m_cancelBtn->setNormalTintColor(BrandPalette::lightBackground());
    m_cancelBtn->setHighlitedTintColor(BrandPalette::lightGreen());
    m_cancelBtn->setGeometry(30, 598, width() - 60, 40);
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { cancelBtnPressed(); });

    clearPin();
    if (NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void InsertPinViewController::viewWillAppear(bool animated)
{
    // The photo and name are read again at each appearance, so a change in the store shows without
    // remaking the screen.
    GenericViewController::viewWillAppear(animated);
    setupAvatarImage();
}

void InsertPinViewController::viewDidAppear(bool animated)
{
    GenericViewController::viewDidAppear(animated);
    // Key events go to the focused widget: without this, typed digits would not reach
    // keyPressEvent until the customer clicked or tabbed here.
    setFocus();
}

void InsertPinViewController::setupAvatarImage()
{
    const QImage photo = TokenManager::loadUserPhoto();
    m_avatar->setPixmap(photo.isNull() ? QPixmap::fromImage(emptyAvatar())
                                       : CircularImage::circular(photo, insertPinAvatarSide));
    m_name->setText(TokenManager::getName());
}

QImage InsertPinViewController::emptyAvatar()
{
    // A function-local static is initialised once even when threads race: the later ones wait for
    // it. It is kept as a QImage because a QPixmap belongs to the GUI thread.
    static const QImage round =
        CircularImage::circularImage(imageNamed(QStringLiteral("icon_avatar_empty")), insertPinAvatarSide);
    return round;
}

void InsertPinViewController::clearPin()
{
    m_pinPad->clear();
}

void InsertPinViewController::validatePin()
{
    showLoader();
    // The login screen makes itself manager when it appears; this screen takes its place before
    // the login starts.
    m_app.setManager(this);
    // A null error means the login has started, so the pad locks until its outcome. An error means
    // it did not start, and the pad stays open.
    m_pinPad->setLocked(m_app.performLoginWithPin(m_pinPad->digits(), this).isNull());
}

void InsertPinViewController::wrongPin(const Error &error)
{
    showFailureAlert(error);
    clearPin();
}

void InsertPinViewController::didLoginWasOkWithResponse(const std::shared_ptr<SessionWrapper> &session)
{
    m_pinPad->setLocked(false);
    // Checked before the segue, so that a customer who owes a new password never enters the app
    // from here.
    if (session->customer && session->customer->status == CustomerWrapper::passwordChangeStatus) {
        passwordLoginNeeded();
        return;
    }
    // The login screen at the bottom of the stack enters the app; the loader stays for the front screen.
    if (NavigationController *navigation = navigationController();
        navigation && !navigation->viewControllers().isEmpty())
        navigation->viewControllers().constFirst()->performSegue(QStringLiteral("segue_login"), nullptr);
    // This path pops nothing, so the screen stays in the stack and must not keep the digits.
    clearPin();
}

void InsertPinViewController::passwordLoginNeeded()
{
    // The PIN login did succeed, so its session is ended before the customer is sent to log in
    // with the password, which the first login needs as the old one.
    m_app.logoutUser();
    hideLoader();
    AlertAdditions::showNotice(NVLocalized("QUICKLOGIN_PASSWORD_NEEDED"));
    clearPin();
    returnToLogin();
}

void InsertPinViewController::didLoginFailedWithError(const Error &error)
{
    m_pinPad->setLocked(false);
    hideLoader();
    wrongPin(error);
    // A token the bank no longer knows would make every start show a PIN that cannot work.
    if (ServerCode::of(error) == ServerCode::InvalidRememberMeToken)
        TokenManager::forgetDevice();
    // Read after the forgetting above, so a dead token leaves the screen at once, while a mistyped
    // PIN keeps its token and the customer can try again.
    if (TokenManager::token().isEmpty())
        returnToLogin();
}

void InsertPinViewController::cancelBtnPressed()
{
    AlertView::showAlert(appName(), NVLocalized("CLEAR_SAVED_USER_MESSAGE"), NVLocalized("Generic.No"),
                         {NVLocalized("Generic.Yes")}, weakly([this](int index) {
                             // Index 1 is Yes, the first button after the cancelling No; with
                             // another index the device stays remembered.
                             if (index == 1)
                                 clearSavedUser();
                         }));
}

void InsertPinViewController::clearSavedUser()
{
    // Made while the token is still stored: it goes in the body. Its outcome is not awaited.
    call(std::make_shared<DeleteRememberMeService>(TokenManager::token()), {}, {}, {.telling = sessionCodesOnly()});
    TokenManager::forgetDevice();
    returnToLogin();
}

void InsertPinViewController::returnToLogin()
{
    if (NavigationController *navigation = navigationController())
        navigation->popToRootViewController(true);
}

void InsertPinViewController::keyPressEvent(QKeyEvent *event)
{
    // The pad is asked first; a key it does not take goes on to the base class.
    if (!m_pinPad->keyPressed(event))
        GenericViewController::keyPressEvent(event);
}
