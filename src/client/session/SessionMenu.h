#pragma once

#include <QList>

#include <memory>

class AccountGroupWrapper;
class MenuWrapper;
class Session;
class SessionCalls;

// The side menu the bank gives the session, loaded with up to five immediate retries after failures in one round,
// and the access groups the session may act for. The session owns it, and its loads run with the session as their
// context: a reply to a load of an ended session, or of an earlier access group's, changes nothing.
class SessionMenu
{
public:
    SessionMenu(Session &session, SessionCalls &calls) : m_session(session), m_calls(calls) {}

    // Posted when a load has brought the items: a menu that shows takes them.
    static constexpr const char *loadedNotification = "NVSessionMenuLoaded";

    void populate();
    const QList<std::shared_ptr<MenuWrapper>> &items() const { return m_items; }
    int numberOfTries() const { return m_numberOfTries; }
    // A new round of retries (every login starts one).
    void setNumberOfTries(int tries) { m_numberOfTries = tries; }
    // Whether a load, with its retries, is under way.
    bool isLoading() const { return m_loading; }
    // The session's companies, for the menu's switch between them.
    QList<std::shared_ptr<AccountGroupWrapper>> accessGroups() const;

    void clear();

private:
    Session &m_session;
    SessionCalls &m_calls;
    QList<std::shared_ptr<MenuWrapper>> m_items;
    int m_numberOfTries = 0;
    bool m_loading = false;
};
