/*
 * Counts down one login's seconds: the clock's beat and the seconds reported by replies both go
 * through updateSessionTime, which keeps the session's count and the record's equal. Token,
 * customer, account and unread counts are read straight from the record, so renew changes them
 * together by swapping it. Seconds and degraded mode from replies are matched by token, while a
 * change of access group relies on the generation kept by SessionCalls.
 */
#include "client/session/Session.h"

#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/SessionCalls.h"
#include "client/session/SessionClock.h"
#include "client/session/TokenManager.h"

#include <algorithm>

// The record must not be null; it is declared before m_secondsLeft, so it is in place when its
// seconds are read.
Session::Session(std::shared_ptr<SessionWrapper> record, std::shared_ptr<SessionClock> clock, SessionCalls &calls,
                 SecondsHandler secondsHandler)
    : m_calls(calls),
      m_record(std::move(record)),
      m_clock(std::move(clock)),
      m_secondsHandler(std::move(secondsHandler)),
      m_secondsLeft(m_record->remainingSecondsForSessionExpire),
      m_menu(*this, calls),
      m_accounts(*this, calls),
      m_pictures(*this, calls)
{
    m_clock->start([this] { beat(); });
}

void Session::renew(std::shared_ptr<SessionWrapper> record)
{
    m_record = std::move(record);
    m_secondsLeft = m_record->remainingSecondsForSessionExpire;
    m_valid = true;
    // Every login starts a new round of menu retries, a renewing one too.
    m_menu.setNumberOfTries(0);
    m_clock->start([this] { beat(); });
}

Session::~Session()
{
    // The clock is shared and may outlive the session, while its callback holds a bare this.
    m_clock->stop();
}

QString Session::token() const
{
    return m_record->token;
}

bool Session::isRunning() const
{
    return m_clock->isRunning();
}

void Session::stopCountdown()
{
    m_clock->stop();
}

void Session::beat()
{
    updateSessionTime(m_secondsLeft - 1);
}

void Session::updateSessionTime(qint64 seconds)
{
    m_secondsLeft = seconds;
    m_record->remainingSecondsForSessionExpire = seconds;
    // Runs before the stop below, so the handler hears the last value too: a beat at 1 hands it 0,
    // then the clock stops and the session turns invalid.
    if (isRunning() && m_secondsHandler)
        m_secondsHandler(seconds);
    if (seconds >= 1 || !m_valid)
        return;
    m_clock->stop();
    m_valid = false;
}

bool Session::isOwnRunningToken(const QString &token) const
{
    // An empty token never matches, even when the record's is empty too.
    return isRunning() && !token.isEmpty() && token == m_record->token;
}

void Session::sessionTimeReported(const QString &token, qint64 seconds)
{
    if (isOwnRunningToken(token))
        updateSessionTime(seconds);
}

void Session::setInDegradedMode(const QString &token, bool inDegradedMode)
{
    if (isOwnRunningToken(token))
        m_record->setInDegradedMode(inDegradedMode);
}

bool Session::mayActForCompany() const
{
    return std::any_of(m_record->companies.cbegin(), m_record->companies.cend(),
                       [](const auto &group) { return group->type != u"PARTICULAR"; });
}

const std::shared_ptr<CustomerWrapper> &Session::customer() const
{
    return m_record->customer;
}

const std::shared_ptr<BankAccountWrapper> &Session::account() const
{
    return m_record->account;
}

qint64 Session::unreadMessages() const
{
    return m_record->unreadMessages;
}

void Session::setUnreadMessages(qint64 count)
{
    m_record->unreadMessages = count;
}

qint64 Session::unreadAlerts() const
{
    return m_record->unreadAlerts;
}

void Session::setUnreadAlerts(qint64 count)
{
    m_record->unreadAlerts = count;
}

void Session::keepProfilePicture(const QImage &image)
{
    m_record->profilePic = image;
    if (isRememberedCustomer())
        TokenManager::saveUserPhoto(image);
}

bool Session::isRememberedCustomer() const
{
    // Without the first test, two empty tokens would count as a remembered customer.
    return !m_record->deviceToken.isEmpty() && m_record->deviceToken == TokenManager::token();
}

void Session::accessGroupChanged()
{
    // Must come first: replies to earlier calls then fail the generation check, while the loads
    // started below carry the new number.
    m_calls.startGeneration();
    m_menu.clear();
    accessGroupUnknown();
    m_menu.populate();
    m_accounts.populate({});
}

void Session::accessGroupUnknown()
{
    m_accounts.clear();
    m_home = nullptr;
}
