#include "app/login/FirstLoginViewController.h"

#include "app/login/LoginStyle.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/core/ErrorCodes.h"
#include "client/requests/authentication/ModifyPasswordService.h"
#include "platform/NVLocalized.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/extensions/Keyboard.h"
#include "ui/style/BrandPalette.h"

#include <QEvent>
#include <QLabel>

namespace {

constexpr int firstLoginFormLeft = 30;
constexpr int formWidth = 315;
constexpr int confirmationTop = 204;
constexpr double slideSeconds = 0.3;
constexpr double errorFadeSeconds = 0.2;

} // namespace

FirstLoginViewController::FirstLoginViewController(QWidget *parent) : GenericViewController(parent) {}

void FirstLoginViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    buildViews();
}

void FirstLoginViewController::buildViews()
{
    View::setBackgroundColor(this, BrandPalette::brandGreen());

    m_infoLabel = View::plainLabel(this, 17, Qt::white);
    m_infoLabel->setText(NVLocalized("FIRST_LOGIN_INFO"));
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setAlignment(Qt::AlignCenter);
    m_infoLabel->setGeometry(firstLoginFormLeft, 40, formWidth, 80);

    m_keyTextField = LoginStyle::makeField(this, QStringLiteral("icon_key"), QStringLiteral("ENTER_NEW_PASSWORD"));
    m_keyTextField->setGeometry(firstLoginFormLeft, 144, formWidth, 48);
    // Out of sight, one screen width to the right, until the new password has text.
    m_keyConfirmTextField =
        LoginStyle::makeField(this, QStringLiteral("icon_key"), QStringLiteral("CONFIRM_NEW_PASSWORD"));
    m_keyConfirmTextField->setGeometry(firstLoginFormLeft + width(), confirmationTop, formWidth, 48);
    for (NVTextField *field : {m_keyTextField, m_keyConfirmTextField}) {
        field->setEchoMode(QLineEdit::Password);
        // A keyboard hint only, as at login.
        field->setInputMethodHints(Qt::ImhPreferNumbers);
        field->installEventFilter(this);
        // Any edit asks for a new confirmation before continue.
        connect(field, &QLineEdit::textEdited, this, [this] { m_continueBtn->setEnabled(false); });
    }
    connect(m_keyTextField, &QLineEdit::returnPressed, this, [this] {
        slideConfirmationIn();
        if (m_confirmationShown)
            m_keyConfirmTextField->setFocus();
    });
    connect(m_keyConfirmTextField, &QLineEdit::returnPressed, m_keyConfirmTextField, &QWidget::clearFocus);

    m_errorLabel = View::plainLabel(this, 14, BrandPalette::badgeYellow());
    m_errorLabel->setText(NVLocalized("NEW_PASSWORD_ERROR_MESSAGE"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setGeometry(firstLoginFormLeft, 260, formWidth, 40);
    ViewEffect::setAlpha(m_errorLabel, 0.0);

    m_continueBtn = LoginStyle::makeOutlinedButton(NVLocalized("CONTINUE"), this);
    m_continueBtn->setGeometry(firstLoginFormLeft, 312, formWidth, 48);
    m_continueBtn->setEnabled(false);
    connect(m_continueBtn, &QPushButton::clicked, this, [this] { continueBtnPressed(); });
}

bool FirstLoginViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_keyTextField || watched == m_keyConfirmTextField) {
        if (event->type() == QEvent::FocusIn) {
            Keyboard::setShouldDismissKeyboardOnTap(this, true);
            displayErrorMessage(false);
        } else if (event->type() == QEvent::FocusOut) {
            Keyboard::setShouldDismissKeyboardOnTap(this, false);
            textFieldDidEndEditing(static_cast<QLineEdit *>(watched));
        }
    }
    return GenericViewController::eventFilter(watched, event);
}

void FirstLoginViewController::textFieldDidEndEditing(QLineEdit *field)
{
    if (field == m_keyTextField) {
        slideConfirmationIn();
        return;
    }
    // A confirmation left empty is not answered yet.
    if (m_keyConfirmTextField->text().isEmpty())
        return;
    if (m_keyConfirmTextField->text() == m_keyTextField->text())
        m_continueBtn->setEnabled(true);
    else
        displayErrorMessage(true);
}

void FirstLoginViewController::slideConfirmationIn()
{
    if (m_confirmationShown || m_keyTextField->text().isEmpty())
        return;
    m_confirmationShown = true;
    ViewAnimation::animate(m_keyConfirmTextField, "pos", QPoint(firstLoginFormLeft, confirmationTop), slideSeconds);
}

void FirstLoginViewController::displayErrorMessage(bool display)
{
    if (!display) {
        ViewEffect::setAlpha(m_errorLabel, 0.0);
        return;
    }
    ViewAnimation::animate(ViewEffect::of(m_errorLabel), "opacity", 1.0, errorFadeSeconds);
    m_keyTextField->clear();
    m_keyConfirmTextField->clear();
    m_continueBtn->setEnabled(false);
}

void FirstLoginViewController::continueBtnPressed()
{
    if (m_changing)
        return;
    const QString newPassword = m_keyTextField->text();
    // Compared now: either field may have been edited since the confirmation matched.
    if (newPassword.isEmpty() || newPassword != m_keyConfirmTextField->text()) {
        displayErrorMessage(true);
        return;
    }
    m_changing = true;
    m_continueBtn->setEnabled(false);
    showLoader();
    call(
        std::make_shared<ModifyPasswordService>(newPassword, m_oldPassword),
        [this, newPassword](const QVariant &) { passwordChanged(newPassword); },
        [this](const Error &error) {
            hideLoader();
            // The bank may hold the new password already: another try would send the old one as the current one,
            // and logins with the old one count toward the lockout. The button stays locked; the customer logs in
            // again.
            if (ErrorCodes::outcomeUnknown.matches(error))
                return;
            m_changing = false;
            m_continueBtn->setEnabled(true);
        },
        {.telling = ownTextIfUnknown(NVLocalized("Error.OutcomeUnknown.Password.Msg"), [] {
             if (NVSessionManager::sharedManager()->isSessionRunning())
                 NVSessionManager::sharedManager()->logoutAndReturnToLogin();
         })});
}

void FirstLoginViewController::passwordChanged(const QString &newPassword)
{
    m_changing = false;
    m_changed = true;
    hideLoader();
    // Left meanwhile: the logout has ended the session, and nothing goes on from here.
    NavigationController *navigation = navigationController();
    if (!navigation || navigation->viewControllers().isEmpty()
        || !NVSessionManager::sharedManager()->isSessionRunning())
        return;
    NVSessionManager::sharedManager()->passwordChanged(newPassword);
    if (auto *login = qobject_cast<LoginViewController *>(navigation->viewControllers().constFirst()))
        login->continueAfterLogin();
}

void FirstLoginViewController::didMoveToParentViewController(ViewController *parent)
{
    GenericViewController::didMoveToParentViewController(parent);
    // Leaving before the new password is set would leave the bank's password and a running session behind.
    if (!parent && !m_changed && NVSessionManager::sharedManager()->isSessionRunning())
        NVSessionManager::sharedManager()->logoutUser();
}
