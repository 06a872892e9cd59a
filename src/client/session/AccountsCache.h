#pragma once

#include "client/core/ChangeIdentity.h"
#include "client/session/CallPolicy.h"
#include "platform/Error.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

class BankAccountResponseWrapper;
class BankAccountTypeWrapper;
class BankAccountWrapper;
class RestService;
class Session;
class SessionCalls;

// The customer's accounts as the session last loaded them, for the screens that read them: the lists of the last
// reply, whether their balances are stale, and their loads. The session owns it and clears it when it acts for
// another access group; its own loads run with the session as their context, so a reply to a load of an ended
// session, or of an earlier access group's, changes nothing.
class AccountsCache
{
public:
    using Completion =
        std::function<void(const std::shared_ptr<BankAccountResponseWrapper> &response, const Error &error)>;
    using FlagCompletion = std::function<void(bool done, const Error &error)>;

    // Posted after each reply that replaced the accounts: screens that show a balance take the new records.
    static constexpr const char *reloadedNotification = "NVSessionAccountsReloaded";

    AccountsCache(Session &session, SessionCalls &calls) : m_session(session), m_calls(calls) {}

    // All accounts; done is always true, and the error says whether the lists are fresh.
    void populate(const FlagCompletion &completion);
    // The load of the accounts of a filter (null: all), for a screen's own call.
    static std::shared_ptr<RestService> request(const QString &filter);
    // The reply to a load of the filter: list, types, response and the filter they answer replaced, or null and why.
    std::pair<std::shared_ptr<BankAccountResponseWrapper>, Error> take(const QString &filter, const QVariant &result);

    const QList<std::shared_ptr<BankAccountWrapper>> &list() const { return m_list; }
    const QList<std::shared_ptr<BankAccountTypeWrapper>> &types() const { return m_types; }
    const std::shared_ptr<BankAccountResponseWrapper> &response() const { return m_response; }
    // The listed accounts' NIBs and IBANs to their account numbers, for the identity of a change
    // (ChangeIdentity::knowAccounts).
    const ChangeIdentity::Accounts &forms() const { return m_forms; }

    // A call with an unknown outcome may have moved money: the balances held are stale until a load of the
    // accounts answers. markStale reloads them at once, with the filter of the lists held, so that a reload never
    // changes which accounts a screen offers; when that load fails, the next screen that shows a balance calls
    // reloadIfStale as it appears.
    bool isStale() const { return m_stale; }
    void markStale();
    void reloadIfStale();

    // The record of the same account (by identifier) when the list holds one, else the given record.
    std::shared_ptr<BankAccountWrapper> latestRecord(const std::shared_ptr<BankAccountWrapper> &account) const;
    // The last account flagged default, else the login's account when listed, else the first listed; null for
    // an empty list.
    std::shared_ptr<BankAccountWrapper> defaultAccount() const;

    void clear();

private:
    // The accounts of a filter (null: all) through the session's own call.
    void populateWithFilter(const QString &filter, const Completion &completion);

    Session &m_session;
    SessionCalls &m_calls;
    QList<std::shared_ptr<BankAccountWrapper>> m_list;
    QList<std::shared_ptr<BankAccountTypeWrapper>> m_types;
    ChangeIdentity::Accounts m_forms;
    std::shared_ptr<BankAccountResponseWrapper> m_response;
    QString m_filter; // the one the lists answer; null: all
    bool m_stale = false;
    bool m_staleReloadRunning = false;
};
