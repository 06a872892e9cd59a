#include "app/login/FirstLoginViewController.h"

#include "app/login/LoginStyle.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/core/ErrorCodes.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/requests/authentication/ModifyPasswordService.h"
#include "client/requests/profile/EditProfileService.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NullAdditions.h"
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
#include <QPointer>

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

// The bank answered the call with a refusal of its own, which ends nothing.
bool isBankRefusal(const Error &error)
{
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    return body && body->contains(QStringLiteral("code")) && SessionCalls::serverCode(error) == 0;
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
        askWhichPassword();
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
    const bool sentAgain = !m_unresolvedPassword.isEmpty();
    Telling telling = ownText([sentAgain](const Error &error) {
        return sentAgain && leavesPasswordUnknown(error) ? NVLocalized("Error.OutcomeUnknown.Password.Unresolved.Msg")
                                                         : QString();
    });
    // The screen asks the bank itself; sent again, the old password refused means the change was made.
    telling.resolvedByScreen = [sentAgain](const Error &error) {
        return sentAgain ? isRefusedWith(error, QLatin1String("invalid_old_password"))
                         : ErrorCodes::outcomeUnknown.matches(error);
    };
    call(
        std::make_shared<ModifyPasswordService>(newPassword, m_oldPassword),
        [this, newPassword, sentAgain](const QVariant &) {
            if (sentAgain)
                changeConfirmed();
            else
                passwordChanged(newPassword);
        },
        [this, newPassword](const Error &error) { passwordChangeFailed(newPassword, error); }, {.telling = telling});
}

void FirstLoginViewController::passwordChangeFailed(const QString &newPassword, const Error &error)
{
    const bool sentAgain = !m_unresolvedPassword.isEmpty();
    if (sentAgain && isRefusedWith(error, QLatin1String("invalid_old_password"))) {
        // The change sent before was made: the bank no longer holds the old password.
        changeConfirmed();
        return;
    }
    if (!sentAgain && ErrorCodes::outcomeUnknown.matches(error)) {
        passwordMayHaveChanged(newPassword);
        return;
    }
    // Unresolved, the fields stay locked to the change sent; continue asks the bank again.
    if (!sentAgain || !leavesPasswordUnknown(error))
        forgetUnresolvedChange();
    waitForContinue();
}

void FirstLoginViewController::passwordMayHaveChanged(const QString &newPassword)
{
    // Another try with a password of the customer's choosing would send the old one as the current one against
    // a bank that may hold the new one, and wrong passwords count toward the lockout: the fields keep this change
    // until the bank says whether it was made.
    m_unresolvedPassword = newPassword;
    m_sentAgain = false;
    setFieldsEnabled(false);
    askWhichPassword();
}

void FirstLoginViewController::askWhichPassword()
{
    m_changing = true;
    m_continueBtn->setEnabled(false);
    showLoader();
    Telling telling = ownText([](const Error &error) {
        return SessionCalls::serverCode(error) == 0 ? NVLocalized("Error.OutcomeUnknown.Password.Unresolved.Msg")
                                                    : QString();
    });
    // A refusal of the bank's own answers nothing about the password: the change goes again instead.
    telling.resolvedByScreen = [](const Error &error) { return isBankRefusal(error); };
    // The bank has no read of the customer: an edit that sends no field changes nothing and answers the record.
    call(
        std::make_shared<EditProfileService>(QString(), QString(), QString()),
        [this](const QVariant &reply) { recordRead(reply); }, [this](const Error &error) { recordNotRead(error); },
        {.telling = telling});
}

void FirstLoginViewController::recordRead(const QVariant &reply)
{
    const std::optional<QJsonObject> body = RestService::dictionary(reply);
    const QJsonValue status = body ? body->value(u"data")[QLatin1String("status")] : QJsonValue();
    if (status.isUndefined() || status.isNull())
        sendChangeAgain();
    else if (NullAdditions::unsignedIntegerValue(status) == CustomerWrapper::passwordChangeStatus)
        changeNotMade();
    else
        changeConfirmed();
}

void FirstLoginViewController::recordNotRead(const Error &error)
{
    if (isBankRefusal(error))
        sendChangeAgain();
    else
        waitForContinue();
}

void FirstLoginViewController::sendChangeAgain()
{
    // Once per change: a second time, a bank holding the new password would count two wrong ones.
    if (m_sentAgain) {
        AlertAdditions::showFailure(NVLocalized("Error.OutcomeUnknown.Password.Unresolved.Msg"));
        waitForContinue();
        return;
    }
    m_sentAgain = true;
    sendPassword(m_unresolvedPassword);
}

void FirstLoginViewController::changeConfirmed()
{
    hideLoader();
    const QString newPassword = m_unresolvedPassword;
    AlertAdditions::showNotice(NVLocalized("FIRST_LOGIN_PASSWORD_CHANGED"),
                               [screen = QPointer(this), newPassword](int) {
                                   if (screen)
                                       screen->passwordChanged(newPassword);
                               });
}

void FirstLoginViewController::changeNotMade()
{
    forgetUnresolvedChange();
    waitForContinue();
    AlertAdditions::showNotice(NVLocalized("FIRST_LOGIN_PASSWORD_NOT_CHANGED"));
}

void FirstLoginViewController::forgetUnresolvedChange()
{
    m_unresolvedPassword.clear();
    m_sentAgain = false;
    setFieldsEnabled(true);
}

void FirstLoginViewController::waitForContinue()
{
    hideLoader();
    m_changing = false;
    m_continueBtn->setEnabled(true);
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
