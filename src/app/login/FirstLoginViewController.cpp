#include "app/login/FirstLoginViewController.h"

#include "app/login/LoginStyle.h"
#include "app/login/LoginViewController.h"
#include "app/login/PasswordChangeInDoubt.h"
#include "app/session/NVSessionManager.h"
#include "client/core/ErrorCodes.h"
#include "client/requests/authentication/ModifyPasswordService.h"
#include "client/session/Call.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/http/UrlError.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <utility>

namespace {

constexpr int firstLoginFormLeft = 30;
constexpr int formWidth = 315;
constexpr int confirmationTop = 204;
constexpr double slideSeconds = 0.3;
constexpr double errorFadeSeconds = 0.2;

// Of the change sent again: a failure that tells nothing of which password the bank holds, after which nothing
// more is sent. Not a lost answer (the record resolves it), a refusal of either password, or a send that never
// left.
bool tellsNothingOfThePassword(const Error &error)
{
    return !ErrorCodes::outcomeUnknown.matches(error) && !UrlError::wasNotSent(error)
        && !ErrorCodes::isRefusedWith(error, QLatin1String("invalid_new_password"))
        && !ErrorCodes::isRefusedWith(error, QLatin1String("invalid_old_password"));
}

} // namespace

FirstLoginViewController::FirstLoginViewController(NVSessionManager &app, QWidget *parent)
    : GenericViewController(app.calls(), parent),
      m_app(app)
{
}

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
    // Tab passes it while it is out of sight.
    m_keyConfirmTextField->setFocusPolicy(Qt::NoFocus);
    for (NVTextField *field : {m_keyTextField, m_keyConfirmTextField}) {
        field->setEchoMode(QLineEdit::Password);
        // A keyboard hint only, as at login.
        field->setInputMethodHints(Qt::ImhPreferNumbers);
        field->installEventFilter(this);
        // Continuar follows the texts as they are typed, so its first click is taken; a mismatch is told only when
        // the confirmation is left.
        connect(field, &QLineEdit::textEdited, this, [this] { m_continueBtn->setEnabled(confirmationMatches()); });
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
    // The confirmation comes into sight before Tab chooses where to go, so that Tab reaches it.
    if (watched == m_keyTextField && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab)
        slideConfirmationIn();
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
    if (confirmationMatches())
        m_continueBtn->setEnabled(true);
    else
        displayErrorMessage(true);
}

bool FirstLoginViewController::confirmationMatches() const
{
    return !m_keyConfirmTextField->text().isEmpty() && m_keyConfirmTextField->text() == m_keyTextField->text();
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
    m_keyConfirmTextField->setFocusPolicy(Qt::StrongFocus);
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
    if (m_send && m_send->isOpen())
        return;
    if (!m_unresolvedPassword.isEmpty()) {
        if (m_nextStep)
            std::exchange(m_nextStep, {})();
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
    m_continueBtn->setEnabled(false);
    showLoader();
    const bool sentAgain = !m_unresolvedPassword.isEmpty();
    Telling telling = ownText([sentAgain](const Error &error) {
        return sentAgain && tellsNothingOfThePassword(error)
            ? NVLocalized("Error.OutcomeUnknown.Password.Unresolved.Msg")
            : QString();
    });
    // Sent again, the old password refused means the change sent before was made: the screen says so.
    telling.resolvedByScreen = [sentAgain](const Error &error) {
        return sentAgain && ErrorCodes::isRefusedWith(error, QLatin1String("invalid_old_password"));
    };
    m_send = call(
        std::make_shared<ModifyPasswordService>(newPassword, m_oldPassword),
        [this, newPassword, sentAgain](const QVariant &) {
            if (sentAgain) {
                changeConfirmed(NVLocalized("Outcome.FirstLoginPassword.Done.Msg"));
                return;
            }
            PasswordChangeInDoubt::forget(m_customer);
            passwordChanged(newPassword);
        },
        [this, newPassword](const Error &error) { passwordChangeFailed(newPassword, error); }, {.telling = telling});
    if (sentAgain)
        return;
    m_change = m_send;
    // Written before the change leaves (the network starts it as the event loop runs on), unless it was refused
    // before it went: an app killed while it waits advises at the next login all the same.
    if (m_change->isOpen())
        PasswordChangeInDoubt::keep(m_customer, sentAt(), PasswordChangeInDoubt::Sent);
}

QDateTime FirstLoginViewController::sentAt() const
{
    return m_change ? m_change->sent().at : QDateTime();
}

void FirstLoginViewController::passwordChangeFailed(const QString &newPassword, const Error &error)
{
    if (ErrorCodes::outcomeUnknown.matches(error)) {
        passwordMayHaveChanged(newPassword);
        return;
    }
    // A first change refused or never sent, or a change sent again whose new password the bank refused (having
    // taken the old one): the bank holds the password the customer came in with.
    if (m_unresolvedPassword.isEmpty() || ErrorCodes::isRefusedWith(error, QLatin1String("invalid_new_password"))) {
        forgetUnresolvedChange();
        waitForContinue();
        return;
    }
    if (ErrorCodes::isRefusedWith(error, QLatin1String("invalid_old_password"))) {
        changeConfirmed(NVLocalized("Outcome.FirstLoginPassword.Done.Msg"));
        return;
    }
    if (tellsNothingOfThePassword(error)) {
        changeLeftUnknown();
        return;
    }
    // Nothing of it reached the bank, which counted nothing: continue sends it once more.
    m_sentAgain = false;
    m_nextStep = [this] { sendChangeAgain(); };
    waitForContinue();
}

void FirstLoginViewController::passwordMayHaveChanged(const QString &newPassword)
{
    // Another try with a password of the customer's choosing would send the old one as the current one against
    // a bank that may hold the new one, and wrong passwords count toward the lockout: the fields keep this change
    // until the bank says whether it was made. The change's resolution reads the record meanwhile.
    m_unresolvedPassword = newPassword;
    m_nextStep = {};
    setFieldsEnabled(false);
    PasswordChangeInDoubt::keep(m_customer, sentAt(), PasswordChangeInDoubt::Unanswered);
}

void FirstLoginViewController::tellResolution(const QString &textKey, OutcomeResolution::Answer answer,
                                              const std::function<void()> &checkAgain)
{
    switch (answer) {
    case OutcomeResolution::Done:
        changeConfirmed(NVLocalized(textKey));
        return;
    case OutcomeResolution::NotDone:
        changeNotMade(NVLocalized(textKey));
        return;
    case OutcomeResolution::Unanswered:
    case OutcomeResolution::CannotTell:
        sendChangeAgain();
        return;
    case OutcomeResolution::Unconfirmed:
        break;
    }
    PasswordChangeInDoubt::keep(m_customer, sentAt(), PasswordChangeInDoubt::Unconfirmed);
    // The bank could not be asked: continue, or "Tentar novamente", asks it again.
    const std::function<void()> askAgain = [this, checkAgain] {
        m_nextStep = {};
        m_continueBtn->setEnabled(false);
        showLoader();
        checkAgain();
    };
    m_nextStep = askAgain;
    waitForContinue();
    GenericViewController::tellResolution(textKey, answer, askAgain);
}

void FirstLoginViewController::sendChangeAgain()
{
    // Once per change: a second time, a bank holding the new password would count two wrong ones.
    if (m_sentAgain) {
        changeLeftUnknown();
        AlertAdditions::showFailure(NVLocalized("Error.OutcomeUnknown.Password.Unresolved.Msg"));
        return;
    }
    m_sentAgain = true;
    sendPassword(m_unresolvedPassword);
}

void FirstLoginViewController::changeConfirmed(const QString &text)
{
    hideLoader();
    PasswordChangeInDoubt::forget(m_customer);
    const QString newPassword = m_unresolvedPassword;
    AlertAdditions::showNotice(text, [screen = QPointer(this), newPassword](int) {
        if (screen)
            screen->passwordChanged(newPassword);
    });
}

void FirstLoginViewController::changeNotMade(const QString &text)
{
    forgetUnresolvedChange();
    waitForContinue();
    AlertAdditions::showNotice(text);
}

void FirstLoginViewController::changeLeftUnknown()
{
    PasswordChangeInDoubt::keep(m_customer, sentAt(), PasswordChangeInDoubt::Unconfirmed);
    m_nextStep = {};
    hideLoader();
}

void FirstLoginViewController::forgetUnresolvedChange()
{
    PasswordChangeInDoubt::forget(m_customer);
    m_unresolvedPassword.clear();
    m_sentAgain = false;
    m_nextStep = {};
    setFieldsEnabled(true);
}

void FirstLoginViewController::waitForContinue()
{
    hideLoader();
    m_continueBtn->setEnabled(true);
}

void FirstLoginViewController::setFieldsEnabled(bool enabled)
{
    m_keyTextField->setEnabled(enabled);
    m_keyConfirmTextField->setEnabled(enabled);
}

void FirstLoginViewController::passwordChanged(const QString &newPassword)
{
    m_changed = true;
    hideLoader();
    // Left meanwhile: the logout has ended the session, and nothing goes on from here.
    NavigationController *navigation = navigationController();
    if (!navigation || navigation->viewControllers().isEmpty() || !m_app.isSessionRunning())
        return;
    m_app.passwordChanged(newPassword);
    if (auto *login = qobject_cast<LoginViewController *>(navigation->viewControllers().constFirst()))
        login->continueAfterLogin();
}

void FirstLoginViewController::didMoveToParentViewController(ViewController *parent)
{
    GenericViewController::didMoveToParentViewController(parent);
    // Leaving before the new password is set would leave the bank's password and a running session behind.
    if (!parent && !m_changed && m_app.isSessionRunning())
        m_app.logoutUser();
}
