/*
 * Keeps the login's record and its remaining seconds in step. The clock's beat and a server reply
 * both end in updateSessionTime, which writes both places, tells the handler and then ends the
 * countdown if the time is up. A login enters through setSession, which starts the clock that
 * isSessionRunning asks. Reports from replies pass isRunningSessionToken first.
 */
#include "client/session/SessionManager.h"

#include "client/core/ResultModels.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/authentication/SessionLoginService.h"
#include "client/session/SessionClock.h"
#include "client/session/TokenManager.h"

#include <algorithm>

SessionManager *SessionManager::sharedSession()
{
    static SessionManager manager;
    return &manager;
}

SessionManager::SessionManager() : m_clock(std::make_unique<SessionClock>()) {}

SessionManager::~SessionManager() = default;

void SessionManager::setSession(std::shared_ptr<SessionWrapper> session)
{
    m_session = std::move(session);
    if (!m_session) {
        m_clock->stop();
        return;
    }
    m_remainingSeconds = m_session->remainingSecondsForSessionExpire;
    m_clock->start([this] { updateTime(); });
    m_sessionValid = true;
    if (!m_session->deviceToken.isEmpty()) {
        TokenManager::setToken(m_session->deviceToken);
        TokenManager::setName(m_session->name);
    }
}

void SessionManager::takeLogin(const SessionLoginService &login, const QVariant &result)
{
    const auto session = ResultModels::modelOf<SessionWrapper>(result);
    if (!session)
        return;
    setSession(session);
    if (login.remembersDevice(*session))
        TokenManager::rememberDevice(session->deviceToken, session->customer ? session->customer->name : QString());
}

bool SessionManager::isSessionRunning() const
{
    return m_clock->isRunning();
}

void SessionManager::stopCountdown()
{
    m_clock->stop();
}

void SessionManager::setSessionClock(std::unique_ptr<SessionClock> clock)
{
    m_clock->stop();
    // Nothing starts the new clock here: the next setSession does.
    m_clock = std::move(clock);
}

QString SessionManager::authToken() const
{
    return m_session ? m_session->token : QString();
}

bool SessionManager::isRunningSessionToken(const QString &token) const
{
    // Without a session authToken() is null, and a null QString equals an empty one, so the
    // emptiness test keeps a call without a token from matching. A match therefore also means that
    // m_session is set.
    return isSessionRunning() && !token.isEmpty() && token == authToken();
}

void SessionManager::setInDegradedMode(const QString &token, bool inDegradedMode)
{
    if (isRunningSessionToken(token))
        m_session->setInDegradedMode(inDegradedMode);
}

void SessionManager::updateTime()
{
    updateSessionTime(m_remainingSeconds - 1);
}

void SessionManager::updateSessionTime(qint64 seconds)
{
    m_remainingSeconds = seconds;
    if (m_session)
        m_session->remainingSecondsForSessionExpire = seconds;
    if (isSessionRunning() && m_secondsHandler)
        m_secondsHandler(seconds);
    // With 1 second left, a beat stores 0, the handler hears 0, and only then does the clock stop.
    if (seconds >= 1 || !m_sessionValid)
        return;
    m_clock->stop();
    m_sessionValid = false;
}

void SessionManager::sessionTimeReported(const QString &token, qint64 seconds)
{
    if (isRunningSessionToken(token))
        updateSessionTime(seconds);
}

bool SessionManager::mayActForCompany() const
{
    if (!m_session)
        return true;
    // One group of another type is enough; an empty list gives false.
    return std::any_of(m_session->companies.cbegin(), m_session->companies.cend(),
                       [](const auto &group) { return group->type != u"PARTICULAR"; });
}
