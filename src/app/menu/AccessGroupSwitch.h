#pragma once

#include "client/session/FailureTeller.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class AccountGroupWrapper;
class BankAccountWrapper;
class Call;
class GenericViewController;
class RestService;
class SessionCalls;

// The side menu's change of the access group the session acts for, from the press to the group the bank holds.
// The accounts of the group left are loaded first when no screen has: they tell a lost answer apart. A change whose
// answer is lost leaves the group unknown: nothing loaded for the group shown stays, and the bank is asked by
// itself, a little later each time (then once a minute), until what it lists says which group it holds: the
// accounts it listed before for a group, or the accounts' holder, the company by its name. The first list that
// says, the switch's own or any screen's, names the group. A change that fails while the group is unknown leaves it
// unknown. The switch is its calls' context: it tells their failures through the menu, and the answer of its lost
// changes once, when the group the bank holds is known, naming it where more than one change was sent; a check that
// could not ask the bank is told by nobody (the menu's unnamed group says it) and the next one follows.
class AccessGroupSwitch : public QObject, public FailureTeller
{
    Q_OBJECT

public:
    explicit AccessGroupSwitch(GenericViewController &menu);
    ~AccessGroupSwitch() override;

    // Whether a change runs: the accounts it needs load, or its call is open (sent, or its first check runs).
    bool isChanging() const;
    // Whether the bank may hold either group: a change's answer was lost and nothing has said since.
    bool isUnknown() const { return m_unknown; }
    // Changes to the session's group at index, leaving the group shown (null while none is named).
    void change(int index, const std::shared_ptr<AccountGroupWrapper> &left);

    void tellFailure(const Error &error, const CallPolicy::Telling &telling) override;
    void tellResolution(const QString &textKey, OutcomeResolution::Answer answer,
                        const std::function<void()> &checkAgain) override;

Q_SIGNALS:
    // The change failed: the bank holds the group shown.
    void failed();
    // The change's answer was lost: what was loaded for the group shown has gone.
    void unknown();
    // The bank holds the group at index: the session acts for it anew.
    void held(int index);

private:
    // The first pause before the bank is asked again, doubled after each question that could not tell, up to the
    // longest; past it, the bank is asked once a minute.
    static constexpr int firstPauseMs = 1000;
    static constexpr int longestDoubledMs = 32000;
    static constexpr int steadyPauseMs = 60000;

    void send(int index);
    // A check's answer of the change's call (request), the last sent or an earlier one.
    void resolved(const RestService *request, int index, OutcomeResolution::Answer answer, const QVariant &loaded);
    // The group the listed accounts are of: the group the bank listed them for before, else the company that holds
    // them, by its name; -1 when they do not say.
    int groupHolding(const QList<std::shared_ptr<BankAccountWrapper>> &accounts) const;
    // The bank lists the accounts of the group it holds; asked again later while they do not say which.
    void askWhichGroup();
    void askAgainLater();
    // A screen's load listed the session's accounts: while the group is unknown and no change runs, they may say it.
    void accountsListed();
    // The group the bank holds, learned from a list once what brought it has run its course.
    void holdOnceTold(int index, const QList<std::shared_ptr<BankAccountWrapper>> &listed);
    // learned: from a list after a lost answer, which the customer is then told.
    void hold(int index, bool learned);
    // What became of the changes sent since the group was last known: the group the bank holds, and whether it is
    // the one chosen last.
    void tellHeld(int index) const;
    // The change sent last; null before any since the group was last known.
    std::shared_ptr<const Call> lastSent() const { return m_sent.isEmpty() ? nullptr : m_sent.constLast(); }

    GenericViewController &m_menu;
    // The entry outlives the menu but for the app's end.
    QPointer<SessionCalls> m_calls;
    bool m_loadingAccounts = false;
    bool m_unknown = false;
    // The changes sent since the bank last said which group it holds, the last one last: the group it is found to
    // hold answers them all.
    QList<std::shared_ptr<const Call>> m_sent;
    // The accounts the bank listed for each group (by identifier) while the session acted for it.
    QHash<QString, QStringList> m_groupAccounts;
    QTimer m_askAgain;
    int m_pauseMs = firstPauseMs;
};
