#include "app/login/FirstLoginViewController.h"

#include "app/login/LoginStyle.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/core/ErrorCodes.h"
#include "client/requests/authentication/ModifyPasswordService.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"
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
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr int firstLoginFormLeft = 30;
constexpr int formWidth = 315;
constexpr int confirmationTop = 204;
constexpr double slideSeconds = 0.3;
constexpr double errorFadeSeconds = 0.2;

// Whether the bank refused the change with that code.
bool isRefusedWith(const Error &error, QLatin1String code)
{
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    return body && body->value(QStringLiteral("code")).toString() == code;
}

// Of the change sent again after a lost reply: a failure that is no refusal of the new password (no answer, or an
// error of the bank's own) leaves unknown which password the bank holds.
bool leavesPasswordUnknown(const Error &error)
{
    return !isRefusedWith(error, QLatin1String("invalid_new_password")) && SessionCalls::serverCode(error) == 0;
}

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
    connect(m_keyConfirmTextField, &QLineEdit::returnPressed, this, [this] { confirmationReturned(); });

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

    // Told before the customer types, not only when the bank refuses.
    m_ruleLabel = View::plainLabel(this, 14, BrandPalette::lightBackground());
    m_ruleLabel->setText(NVLocalized("FIRST_LOGIN_PASSWORD_RULE"));
    m_ruleLabel->setWordWrap(true);
    m_ruleLabel->setAlignment(Qt::AlignCenter);
    m_ruleLabel->setGeometry(firstLoginFormLeft, 376, formWidth, 60);
}

bool FirstLoginViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_keyConfirmTextField && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab
        && !static_cast<QKeyEvent *>(event)->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier)) {
        // Checked before Tab chooses where to go, so that a match reaches Continuar. Otherwise Tab would pass the
        // disabled Continuar and come round into the new password with all of it selected, for a Space to replace.
        textFieldDidEndEditing(m_keyConfirmTextField);
        if (!m_continueBtn->isEnabled())
            return true;
    }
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

void FirstLoginViewController::confirmationReturned()
{
    // Ending the editing checks the confirmation; a match goes as Continuar sends it.
    m_keyConfirmTextField->clearFocus();
    if (m_continueBtn->isEnabled())
        continueBtnPressed();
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
    if (!m_unresolvedPassword.isEmpty()) {
        sendPassword(m_unresolvedPassword);
        return;
    }
    const QString newPassword = m_keyTextField->text();
    // Compared now: either field may have been edited since the confirmation matched.
    if (newPassword.isEmpty() || newPassword != m_keyConfirmTextField->text()) {
        displayErrorMessage(true);
        return;
    }
    sendPassword(newPassword);
}

void FirstLoginViewController::sendPassword(const QString &newPassword)
{
    m_changing = true;
    m_continueBtn->setEnabled(false);
    showLoader();
    const bool resolving = !m_unresolvedPassword.isEmpty();
    Telling telling = ownText([resolving](const Error &error) {
        return resolving && leavesPasswordUnknown(error) ? NVLocalized("Error.OutcomeUnknown.Password.Unresolved.Msg")
                                                         : QString();
    });
    // An unknown outcome is resolved by sending the change again; the old password refused then means it was made.
    telling.resolvedByScreen = [resolving](const Error &error) {
        return resolving ? isRefusedWith(error, QLatin1String("invalid_old_password"))
                         : ErrorCodes::outcomeUnknown.matches(error);
    };
    call(
        std::make_shared<ModifyPasswordService>(newPassword, m_oldPassword),
        [this, newPassword](const QVariant &) { passwordChanged(newPassword); },
        [this, newPassword](const Error &error) { passwordChangeFailed(newPassword, error); }, {.telling = telling});
}

void FirstLoginViewController::passwordChangeFailed(const QString &newPassword, const Error &error)
{
    const bool resolving = !m_unresolvedPassword.isEmpty();
    if (resolving && isRefusedWith(error, QLatin1String("invalid_old_password"))) {
        // The change sent before was made: the bank no longer holds the old password.
        passwordChanged(newPassword);
        return;
    }
    if (!resolving && ErrorCodes::outcomeUnknown.matches(error)) {
        passwordMayHaveChanged(newPassword);
        return;
    }
    hideLoader();
    m_changing = false;
    m_continueBtn->setEnabled(true);
    // Unresolved, the fields stay locked to the change sent, which Continuar sends again.
    if (resolving && leavesPasswordUnknown(error))
        return;
    m_unresolvedPassword.clear();
    setFieldsEnabled(true);
}

void FirstLoginViewController::passwordMayHaveChanged(const QString &newPassword)
{
    // Another try with a password of the customer's choosing would send the old one as the current one against
    // a bank that may hold the new one, and logins with the wrong one count toward the lockout: only this change
    // goes again, and its answer says which password is in force.
    m_unresolvedPassword = newPassword;
    setFieldsEnabled(false);
    sendPassword(newPassword);
}

void FirstLoginViewController::setFieldsEnabled(bool enabled)
{
    m_keyTextField->setEnabled(enabled);
    m_keyConfirmTextField->setEnabled(enabled);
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
