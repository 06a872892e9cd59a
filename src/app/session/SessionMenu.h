#pragma once

#include <QList>

#include <memory>

class AccountGroupWrapper;
class MenuWrapper;
class NVSessionManager;

// The side menu the bank gives the session, loaded with up to five immediate retries after failures in one round,
// and the access groups the session may act for. The session owns it and clears it when the session ends or acts
// for another access group; a reply to a load of an ended session's generation changes nothing.
class SessionMenu
{
public:
    explicit SessionMenu(NVSessionManager &session) : m_session(session) {}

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
    NVSessionManager &m_session;
    QList<std::shared_ptr<MenuWrapper>> m_items;
    int m_numberOfTries = 0;
    bool m_loading = false;
};
