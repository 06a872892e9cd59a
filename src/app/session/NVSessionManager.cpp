#include "app/session/NVSessionManager.h"

#include "app/base/GenericViewController.h"
#include "app/base/ZELLoaderView.h"
#include "app/session/NVSessionManagerDelegate.h"
#include "app/shared/GenericAlert.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountTypeWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/menu/MenuWrapper.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/accounts/AccountListService.h"
#include "client/requests/authentication/AssociateDeviceService.h"
#include "client/requests/authentication/LoginService.h"
#include "client/requests/authentication/LogoutService.h"
#include "client/requests/menu/GetMenuService.h"
#include "client/session/SessionClock.h"
#include "client/session/SessionManager.h"
#include "client/session/TokenManager.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NotificationCenter.h"
#include "platform/views/View.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "platform/views/WindowOverlays.h"
#include "ui/cells/SessionAccounts.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/RemoteImageView.h"

namespace {

constexpr int maxMenuRetries = 5;

Error appSessionError(const ErrorCode &code, const QString &description)
{
    return Error(code.domain, code.code, description);
}

} // namespace

using ResultModels::listOf;
using ResultModels::modelOf;

NVSessionManager *NVSessionManager::sharedManager()
{
    static NVSessionManager *manager = [] {
        static NVSessionManager shared;
        // The rows that choose an account read the session's accounts through the UI kit's hook.
        SessionAccounts::setSource([] { return shared.accounts(); });
        SessionManager::sharedSession()->setTimeReportHandler(
            [](const QString &token, qint64 seconds) { shared.sessionTimeReported(token, seconds); });
        // A payment that may have gone through may have changed the balances, and is not to be made again unawares.
        RestService::setOutcomeUnknownHandler([](const RestService &request, const QDateTime &sentAt) {
            if (!shared.isSessionRunning())
                return;
            shared.m_unknownOutcomes.add(request, sentAt);
            shared.m_accountsStale = true;
            shared.reloadStaleAccounts();
        });
        return &shared;
    }();
    return manager;
}

NVSessionManager::NVSessionManager() : m_clock(std::make_unique<SessionClock>()) {}

NVSessionManager::~NVSessionManager() = default;

Error NVSessionManager::begin()
{
    if (m_operationRunning)
        return appSessionError(ErrorCodes::sessionOperationRunning,
                               QStringLiteral("A login or device association is already running."));
    m_operationRunning = true;
    return {};
}

Error NVSessionManager::performLoginWithUser(const QString &user, const QString &password, bool rememberMe,
                                             ViewController *executingVC)
{
    if (Error refused = begin(); !refused.isNull())
        return refused;
    m_password.hold(password);
    runLogin(Operation::UserLogin, std::make_shared<LoginService>(user, password, rememberMe), executingVC);
    return {};
}

Error NVSessionManager::performLoginWithPin(const QStringList &digits, ViewController *executingVC)
{
    if (Error refused = begin(); !refused.isNull())
        return refused;
    runLogin(Operation::QuickLogin,
             std::make_shared<LoginService>(LoginService::DeviceToken{TokenManager::token()}, digits.join(QString())),
             executingVC);
    return {};
}

Error NVSessionManager::associateDevice()
{
    if (Error refused = begin(); !refused.isNull())
        return refused;
    // The bank binds a device only with the customer's password, not with the session token alone.
    runLogin(Operation::Association,
             std::make_shared<AssociateDeviceService>(m_currentCustomer ? m_currentCustomer->username : QString(),
                                                      m_password.copy(), info.value(QStringLiteral("pin")).toString()),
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
    // Every login starts a new round of menu retries.
    m_numberOfTries = 0;
    const quint64 generation = m_generation;
    auto success = [this, operation, generation](const QVariant &result) {
        if (!isCurrent(generation))
            return;
        m_operationRunning = false;
        if (auto session = modelOf<SessionWrapper>(result))
            loginSucceeded(operation, session);
        else
            loginFailed(operation, appSessionError(ErrorCodes::emptyReply, QStringLiteral("The reply was empty.")));
    };
    auto failure = [this, operation, generation](const Error &error) {
        if (!isCurrent(generation))
            return;
        m_operationRunning = false;
        loginFailed(operation, error);
    };
    // The association runs without a screen: no challenge can open over it.
    if (operation == Operation::Association)
        service->RestService::executeResponse(success, failure);
    else
        service->executeResponse(success, failure, executingVC);
}

void NVSessionManager::loginSucceeded(Operation operation, const std::shared_ptr<SessionWrapper> &session)
{
    if (operation == Operation::Association) {
        info.clear();
        m_password.forget();
        // The defined PIN is only usable with the token of this reply.
        TokenManager::setToken(session->deviceToken);
        TokenManager::setName(session->customer ? session->customer->name : QString());
    }
    // A PIN login's reply carries no device token: the session runs with the remembered device's, which it sent.
    if (operation == Operation::QuickLogin && session->deviceToken.isEmpty())
        session->deviceToken = TokenManager::token();
    fill(session);
    if (NVSessionManagerDelegate *delegate = manager())
        delegate->didLoginWasOkWithResponse(session);
}

void NVSessionManager::keepProfilePicture(const QImage &image)
{
    if (!m_currentSession)
        return;
    m_currentSession->profilePic = image;
    if (isRememberedCustomer())
        TokenManager::saveUserPhoto(image);
}

bool NVSessionManager::isRememberedCustomer() const
{
    return m_currentSession && !m_currentSession->deviceToken.isEmpty()
        && m_currentSession->deviceToken == TokenManager::token();
}

void NVSessionManager::loginFailed(Operation operation, const Error &error)
{
    if (operation == Operation::Association) {
        // A running session is not touched by a refused association. The password stays for the PIN
        // definition's next try.
        info.clear();
    } else {
        m_password.forget();
        m_currentCustomer = nullptr;
        setCurrentSession(nullptr);
    }
    if (NVSessionManagerDelegate *delegate = manager())
        delegate->didLoginFailedWithError(error);
}

void NVSessionManager::setNumberOfUnreadMessages(qint64 count)
{
    m_unreadMessages = count;
    if (m_currentSession)
        m_currentSession->unreadMessages = count;
}

void NVSessionManager::setNumberOfUnreadAlerts(qint64 count)
{
    m_unreadAlerts = count;
    if (m_currentSession)
        m_currentSession->unreadAlerts = count;
}

void NVSessionManager::fill(const std::shared_ptr<SessionWrapper> &session)
{
    m_unreadMessages = session->unreadMessages;
    m_unreadAlerts = session->unreadAlerts;
    m_account = session->account;
    m_currentCustomer = session->customer;
    setCurrentSession(session);
}

void NVSessionManager::setCurrentSession(const std::shared_ptr<SessionWrapper> &session)
{
    m_currentSession = session;
    if (!session)
        return;
    m_token = session->token;
    m_remainingSeconds = session->remainingSecondsForSessionExpire;
    m_clock->start([this] { updateTime(); });
    update();
}

bool NVSessionManager::isSessionRunning() const
{
    return m_clock->isRunning();
}

void NVSessionManager::setSessionClock(std::unique_ptr<SessionClock> clock)
{
    m_clock->stop();
    m_clock = std::move(clock);
}

void NVSessionManager::updateTime()
{
    updateSessionTime(m_remainingSeconds - 1);
}

void NVSessionManager::updateSessionTime(qint64 seconds)
{
    m_remainingSeconds = seconds;
    if (m_currentSession)
        m_currentSession->remainingSecondsForSessionExpire = seconds;
    if (seconds >= expiryThreshold || !isSessionRunning())
        return;
    expire(NVLocalized("Session.Expired.Msg"));
}

void NVSessionManager::endReplacedSession()
{
    if (isSessionRunning())
        expire(NVLocalized("Session.Replaced.Msg"));
}

bool NVSessionManager::endsSession(const Error &error)
{
    const qint64 code = ErrorCodes::serverCode(error);
    return code == Quillon::InvalidToken || code == Quillon::SessionReplaced || code == Quillon::InvalidPassword
        || code == Quillon::MaxTriesInvalidPassword;
}

void NVSessionManager::endSessionForCode(qint64 code)
{
    switch (code) {
    case Quillon::InvalidPassword:
        TokenManager::deleteToken();
        // On the PIN screen no session runs, so there is nothing to log out of.
        if (isSessionRunning())
            logoutAndReturnToLogin();
        break;
    case Quillon::MaxTriesInvalidPassword:
        TokenManager::deleteToken();
        updateSessionTime(0);
        break;
    case Quillon::InvalidToken:
        // The server has ended the session: end it here too, the expiry way.
        if (isSessionRunning())
            updateSessionTime(0);
        break;
    case Quillon::SessionReplaced:
        endReplacedSession();
        break;
    default:
        break;
    }
}

void NVSessionManager::sessionTimeReported(const QString &token, qint64 seconds)
{
    // A reply from an ended session, or sent with another session's token, says nothing of this one.
    if (isSessionRunning() && !token.isEmpty() && token == m_token)
        updateSessionTime(seconds);
}

void NVSessionManager::expire(const QString &text)
{
    m_clock->stop();
    if (Window *window = Window::keyWindow()) {
        m_expiryCover = new QWidget(window);
        View::setBackgroundColor(m_expiryCover, BrandPalette::brandGreen());
        m_expiryCover->setGeometry(window->rect());
        m_expiryCover->show();
        WindowOverlays::add(m_expiryCover);
    }
    m_expiryAlert =
        AlertView::showAlert(QString(), text, QString(), {QStringLiteral("OK")}, [this](int) { expiryConfirmed(); });
}

void NVSessionManager::expiryConfirmed()
{
    if (Window *window = Window::keyWindow())
        ZELLoaderView::dismiss(window, ZELLoaderView::fadeOutSeconds);
    endSession();
    returnToLogin();
    delete m_expiryCover;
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
    ++m_generation;
    m_operationRunning = false;
    m_clock->stop();
    m_remainingSeconds = 0;
    m_currentSession = nullptr;
    m_unknownOutcomes.clear();
    m_currentCustomer = nullptr;
    m_account = nullptr;
    m_token.clear();
    m_unreadMessages = 0;
    m_unreadAlerts = 0;
    clearAccessGroupData();
    branches.clear();
    checkTypes.clear();
    info.clear();
    RemoteImageView::clearCache();
    m_password.forget();
    SessionManager *client = SessionManager::sharedSession();
    client->setSession(nullptr);
    client->setSessionValid(false);
    closeSessionAlerts();
}

void NVSessionManager::clearAccessGroupData()
{
    m_menu.clear();
    m_numberOfTries = 0;
    m_menuLoading = false;
    m_accounts.clear();
    m_accountsStale = false;
    m_staleReloadRunning = false;
    m_accountTypes.clear();
    m_bankAccountResponse = nullptr;
    home = nullptr;
}

void NVSessionManager::accessGroupChanged()
{
    ++m_generation;
    clearAccessGroupData();
    populateMenu();
    populateAccountsWithCompletion({});
}

void NVSessionManager::closeSessionAlerts()
{
    GenericAlert::closeSessionAlerts();
    Window *window = Window::keyWindow();
    if (!window)
        return;
    for (AlertView *alert : window->findChildren<AlertView *>(Qt::FindDirectChildrenOnly)) {
        if (alert != m_expiryAlert) {
            alert->hide();
            alert->deleteLater();
        }
    }
}

void NVSessionManager::logoutUser()
{
    auto logout = std::make_shared<LogoutService>();
    auto tell = [this](const QVariant &response, const Error &error) {
        if (NVSessionManagerDelegate *delegate = manager())
            delegate->didLogoutWithResponse(response, error);
    };
    logout->executeResponse([tell](const QVariant &response) { tell(response, Error()); },
                            [tell](const Error &error) { tell(QVariant(), error); });
    // The logout is sent with the session's token; from here on nothing of the session is left.
    endSession();
}

void NVSessionManager::logoutAndReturnToLogin()
{
    logoutUser();
    returnToLogin();
}

void NVSessionManager::populateMenu()
{
    const quint64 generation = m_generation;
    m_menuLoading = true;
    std::make_shared<GetMenuService>()->executeResponse(
        [this, generation](const QVariant &result) {
            if (!isCurrent(generation))
                return;
            m_menuLoading = false;
            m_menu = listOf<MenuWrapper>(result);
        },
        [this, generation](const Error &error) {
            if (!isCurrent(generation))
                return;
            m_menuLoading = false;
            endSessionForCode(ErrorCodes::serverCode(error));
            if (!endsSession(error) && ++m_numberOfTries <= maxMenuRetries)
                populateMenu();
        });
}

std::shared_ptr<RestService> NVSessionManager::accountsRequest(const QString &filter)
{
    return filter.isNull() ? std::make_shared<AccountListService>() : std::make_shared<AccountListService>(filter);
}

std::pair<std::shared_ptr<BankAccountResponseWrapper>, Error> NVSessionManager::takeAccounts(const QVariant &result)
{
    auto response = modelOf<BankAccountResponseWrapper>(result);
    if (!response)
        return {nullptr, appSessionError(ErrorCodes::emptyReply, QStringLiteral("The reply was empty."))};
    m_bankAccountResponse = response;
    m_accounts = response->accountWrapper;
    m_accountTypes = response->accountTypeWrapper;
    m_accountsStale = false;
    NotificationCenter::defaultCenter()->post(QString::fromLatin1(accountsReloadedNotification));
    return {response, Error()};
}

void NVSessionManager::populateAccountsWithFilter(const QString &filter, const AccountsCompletion &completion)
{
    const quint64 generation = m_generation;
    accountsRequest(filter)->executeResponse(
        [this, generation, completion](const QVariant &result) {
            if (!isCurrent(generation))
                return;
            const auto [response, error] = takeAccounts(result);
            if (completion)
                completion(response, error);
        },
        [this, generation, completion](const Error &error) {
            if (!isCurrent(generation))
                return;
            // No screen hears of this reply's code: a session-ending one ends the session here.
            endSessionForCode(ErrorCodes::serverCode(error));
            if (completion)
                completion(nullptr, error);
        });
}

void NVSessionManager::populateAccountsWithCompletion(const AccountsFlagCompletion &completion)
{
    populateAccountsWithFilter(QString(),
                               [completion](const std::shared_ptr<BankAccountResponseWrapper> &, const Error &error) {
                                   if (completion)
                                       completion(true, error);
                               });
}

void NVSessionManager::reloadStaleAccounts()
{
    if (!m_accountsStale || m_staleReloadRunning || !isSessionRunning())
        return;
    m_staleReloadRunning = true;
    const quint64 generation = m_generation;
    populateAccountsWithCompletion([this, generation](bool, const Error &) {
        if (isCurrent(generation))
            m_staleReloadRunning = false;
    });
}

std::shared_ptr<BankAccountWrapper>
NVSessionManager::latestRecord(const std::shared_ptr<BankAccountWrapper> &account) const
{
    if (!account || account->accountId.isEmpty())
        return account;
    for (const auto &record : m_accounts) {
        if (record->accountId == account->accountId)
            return record;
    }
    return account;
}

std::shared_ptr<BankAccountWrapper> NVSessionManager::defaultAccount() const
{
    for (auto it = m_accounts.crbegin(); it != m_accounts.crend(); ++it) {
        if ((*it)->isDefault)
            return *it;
    }
    // The login's account belongs to the login's access group: after a switch it is shown only if listed.
    for (const auto &account : m_accounts) {
        if (m_account && account->accountId == m_account->accountId)
            return account;
    }
    return m_accounts.isEmpty() ? nullptr : m_accounts.first();
}

QList<std::shared_ptr<AccountGroupWrapper>> NVSessionManager::accessGroups() const
{
    return m_currentSession ? m_currentSession->companies : QList<std::shared_ptr<AccountGroupWrapper>>();
}

QStringList NVSessionManager::cardCancelReasons()
{
    return {NVLocalized("CARD_MOTIVE_LOST"), NVLocalized("CARD_MOTIVE_ROBBERY"), NVLocalized("CARD_MOTIVE_OTHER")};
}

NVSessionManagerDelegate *NVSessionManager::manager() const
{
    return dynamic_cast<NVSessionManagerDelegate *>(m_manager.data());
}

void NVSessionManager::setManager(NVSessionManagerDelegate *manager)
{
    m_manager = dynamic_cast<QObject *>(manager);
}
