#include "app/session/NVSessionManager.h"

#include "app/base/GenericViewController.h"
#include "app/session/NVSessionManagerDelegate.h"
#include "client/core/CallFailure.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/core/ServerCode.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/authentication/AssociateDeviceService.h"
#include "client/requests/authentication/LoginService.h"
#include "client/requests/authentication/LogoutService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/NavigationController.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"

using ResultModels::modelOf;

NVSessionManager *NVSessionManager::sharedManager()
{
    static NVSessionManager shared(*SessionCalls::shared());
    return &shared;
}

NVSessionManager::NVSessionManager(SessionCalls &calls) : m_calls(calls) {}

NVSessionManager::~NVSessionManager() = default;

Error NVSessionManager::begin(Operation operation)
{
    if (m_operation)
        return Error(ErrorCodes::sessionOperationRunning.domain, ErrorCodes::sessionOperationRunning.code,
                     QStringLiteral("A login or device association is already running."));
    m_operation = operation;
    ++m_operationsBegun;
    return {};
}

Error NVSessionManager::performLoginWithUser(const QString &user, const QString &password, bool rememberMe,
                                             ViewController *executingVC)
{
    if (Error refused = begin(Operation::UserLogin); !refused.isNull())
        return refused;
    m_password.hold(password);
    runLogin(Operation::UserLogin,
             std::make_shared<LoginService>(user, password, rememberMe ? TokenManager::deviceId() : QString()),
             executingVC);
    return {};
}

Error NVSessionManager::performLoginWithPin(const QStringList &digits, ViewController *executingVC)
{
    if (Error refused = begin(Operation::QuickLogin); !refused.isNull())
        return refused;
    // The keychain may take its time: the window goes on while it answers, and the login goes only with the token.
    TokenManager::whenTokenRead(&m_calls,
                                [this, begun = m_operationsBegun, pin = digits.join(QString()),
                                 screen = QPointer<ViewController>(executingVC)] {
                                    // Not when the session's end dropped it meanwhile, and another operation runs.
                                    if (begun == m_operationsBegun && m_operation == Operation::QuickLogin)
                                        loginWithPin(pin, screen);
                                });
    return {};
}

void NVSessionManager::loginWithPin(const QString &pin, ViewController *executingVC)
{
    const QString token = TokenManager::token();
    if (token.isEmpty()) {
        m_operation.reset();
        loginFailed(Operation::QuickLogin,
                    Error(ErrorCodes::noDeviceToken.domain, ErrorCodes::noDeviceToken.code,
                          QStringLiteral("The keychain gave no device token: the PIN was not sent.")));
        return;
    }
    runLogin(Operation::QuickLogin,
             std::make_shared<LoginService>(LoginService::DeviceToken{token, TokenManager::deviceId()}, pin),
             executingVC);
}

Error NVSessionManager::associateDevice(const QString &pin)
{
    if (Error refused = begin(Operation::Association); !refused.isNull())
        return refused;
    // The bank binds a device only with the customer's password, not with the session token alone.
    runLogin(Operation::Association,
             std::make_shared<AssociateDeviceService>(
                 session() && session()->customer() ? session()->customer()->username : QString(), m_password.copy(),
                 pin, TokenManager::vendorIdentifier(), TokenManager::newNonce()),
             nullptr);
    return {};
}

void NVSessionManager::passwordChanged(const QString &newPassword)
{
    m_password.hold(newPassword);
}

void NVSessionManager::runLogin(Operation operation, const std::shared_ptr<SessionLoginService> &service,
                                ViewController *executingVC)
{
    auto success = [this, operation, service](const QVariant &result) {
        m_operation.reset();
        if (Session *session = m_calls.takeLogin(*service, result))
            loginSucceeded(operation, session->record());
        else
            loginFailed(operation, CallFailure::emptyReply());
    };
    auto failure = [this, operation](const Error &error) {
        m_operation.reset();
        // A code that ended the running session (a newer login during the PIN definition): its end is all the
        // customer hears, and the login screen shows again.
        if (m_calls.isToldBySessionEnd(error))
            return;
        loginFailed(operation, error);
    };
    // The login screens tell their failures from the delegate. The association runs without a screen: no
    // challenge can open over it.
    const CallContext context = executingVC ? CallContext(executingVC) : CallContext(&m_calls);
    m_calls.call(service, context, {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}}, success, failure);
}

void NVSessionManager::loginSucceeded(Operation operation, const std::shared_ptr<SessionWrapper> &session)
{
    if (operation == Operation::Association) {
        m_password.forget();
        // The defined PIN is only usable with the token of this reply.
        TokenManager::rememberDevice(session->deviceToken, session->customer ? session->customer->name : QString());
    }
    // A PIN login's reply carries no device token: the session runs with the remembered device's, which it sent.
    if (operation == Operation::QuickLogin && session->deviceToken.isEmpty())
        session->deviceToken = TokenManager::token();
    this->session()->menu().populate();
    if (NVSessionManagerDelegate *delegate = manager())
        delegate->didLoginWasOkWithResponse(session);
}

void NVSessionManager::loginFailed(Operation operation, const Error &error)
{
    // A running session is not touched by a refused association. The password stays for the PIN definition's
    // next try.
    if (operation != Operation::Association) {
        m_password.forget();
        if (session())
            m_calls.endSession();
    }
    if (NVSessionManagerDelegate *delegate = manager())
        delegate->didLoginFailedWithError(error);
}

Session *NVSessionManager::session() const
{
    return m_calls.session();
}

bool NVSessionManager::isSessionRunning() const
{
    return session() && session()->isRunning();
}

void NVSessionManager::secondsLeft(qint64 seconds)
{
    if (seconds < expiryThreshold && isSessionRunning())
        expire(NVLocalized("Session.Expired.Msg"));
}

void NVSessionManager::endReplacedSession(const QString &bankText)
{
    if (isSessionRunning())
        expire(bankText.isEmpty() ? NVLocalized("Session.Replaced.Msg") : bankText);
}

bool NVSessionManager::endSessionForCode(qint64 code, const QString &message)
{
    // A user-name login or a device association refused with "invalid_password" sent a wrong password: the
    // remembered device's stays good.
    if (code == ServerCode::InvalidPassword
        && (m_operation == Operation::UserLogin || m_operation == Operation::Association))
        return false;
    // While a session runs (or its expiry alert shows), its end is all the customer hears.
    const bool told = isSessionRunning() || m_expiry.alert();
    switch (code) {
    case ServerCode::InvalidPassword:
        TokenManager::forgetDevice();
        // On the PIN screen no session runs, so there is nothing to log out of.
        if (isSessionRunning())
            logoutAndReturnToLogin();
        break;
    case ServerCode::MaxTriesInvalidPassword:
        TokenManager::forgetDevice();
        // The bank's text says until when the customer is locked out.
        if (isSessionRunning())
            expire(message.isEmpty() ? NVLocalized("Session.Expired.Msg") : message);
        break;
    case ServerCode::InvalidToken:
        // The server has ended the session: end it here too, the expiry way, in the bank's words when it gives
        // them (a password changed elsewhere: the customer must enter with the new one). The countdown keeps its
        // seconds: it did not run out (the side menu says "Logged Out" only when it does).
        if (isSessionRunning())
            expire(message.isEmpty() ? NVLocalized("Session.Expired.Msg") : message);
        break;
    case ServerCode::SessionReplaced:
        endReplacedSession(message);
        break;
    default:
        break;
    }
    return told;
}

void NVSessionManager::expire(const QString &text)
{
    session()->stopCountdown();
    m_expiry.show(text, [this] {
        endSession();
        returnToLogin();
    });
}

void NVSessionManager::returnToLogin()
{
    Window *window = Window::keyWindow();
    if (!window || !window->rootViewController())
        return;
    window->rootViewController()->dismissViewController(true);
    auto *navigation = qobject_cast<NavigationController *>(window->rootViewController());
    if (!navigation)
        return;
    const QList<ViewController *> stack = navigation->viewControllers();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        auto *screen = qobject_cast<GenericViewController *>(*it);
        if (screen && screen->endsWithSession())
            continue;
        if (*it != navigation->topViewController())
            navigation->popToViewController(*it, false);
        return;
    }
}

void NVSessionManager::endSession()
{
    m_calls.endSession();
    m_operation.reset();
    m_password.forget();
    m_expiry.closeOthers();
}

void NVSessionManager::logoutUser()
{
    // From here on nothing of the session is left; the logout carries the ended session's token.
    auto logout = std::make_shared<LogoutService>(session() ? session()->token() : QString());
    endSession();
    auto tell = [this](const QVariant &response, const Error &error) {
        if (NVSessionManagerDelegate *delegate = manager())
            delegate->didLogoutWithResponse(response, error);
    };
    m_calls.call(
        logout, &m_calls, {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}},
        [tell](const QVariant &response) { tell(response, Error()); }, [tell](const Error &error) { tell({}, error); });
}

void NVSessionManager::logoutAndReturnToLogin()
{
    logoutUser();
    returnToLogin();
}

NVSessionManagerDelegate *NVSessionManager::manager() const
{
    return dynamic_cast<NVSessionManagerDelegate *>(m_manager.data());
}

void NVSessionManager::setManager(NVSessionManagerDelegate *manager)
{
    m_manager = dynamic_cast<QObject *>(manager);
}
