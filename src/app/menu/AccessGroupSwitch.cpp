#include "app/menu/AccessGroupSwitch.h"

#include "app/base/GenericViewController.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/accounts/AccountListService.h"
#include "client/requests/profile/AccountGroupChangeService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "ui/extensions/AlertAdditions.h"

#include <algorithm>
#include <utility>

namespace {

QStringList accountIdsOf(const QList<std::shared_ptr<BankAccountWrapper>> &accounts)
{
    QStringList identifiers;
    for (const auto &account : accounts)
        identifiers.append(account->accountId);
    return identifiers;
}

// The companies of the session the menu runs in; none once it has ended.
QList<std::shared_ptr<AccountGroupWrapper>> sessionGroups(const GenericViewController &menu)
{
    return menu.session() ? menu.session()->menu().accessGroups() : QList<std::shared_ptr<AccountGroupWrapper>>();
}

} // namespace

AccessGroupSwitch::AccessGroupSwitch(GenericViewController &menu) : QObject(&menu), m_menu(menu), m_calls(&menu.calls())
{
    m_askAgain.setSingleShot(true);
    connect(&m_askAgain, &QTimer::timeout, this, &AccessGroupSwitch::askWhichGroup);
    NotificationCenter::defaultCenter()->addObserver(
        this, QString::fromLatin1(AccountsCache::reloadedNotification),
        [this](const NotificationCenter::Notification &) { accountsListed(); });
}

AccessGroupSwitch::~AccessGroupSwitch()
{
    // The switch goes with its session: each login names the group it acts for, so what a change lost in this
    // one made is nobody's to check or tell.
    for (const std::shared_ptr<const Call> &sent : std::as_const(m_sent)) {
        if (m_calls)
            m_calls->toldByContext(*sent);
    }
}

bool AccessGroupSwitch::isChanging() const
{
    const std::shared_ptr<const Call> last = lastSent();
    return m_loadingAccounts || (last && last->isOpen());
}

void AccessGroupSwitch::change(int index, const std::shared_ptr<AccountGroupWrapper> &left)
{
    if (!left) {
        send(index);
        return;
    }
    if (const auto &accounts = m_menu.session()->accounts().list(); !accounts.isEmpty()) {
        m_groupAccounts.insert(left->accountGroupId, accountIdsOf(accounts));
        send(index);
        return;
    }
    m_loadingAccounts = true;
    m_menu.loadSessionAccounts(QString(), [this, index, left](const auto &response, const Error &) {
        m_loadingAccounts = false;
        if (!response) {
            Q_EMIT failed();
            return;
        }
        m_groupAccounts.insert(left->accountGroupId, accountIdsOf(response->accountWrapper));
        send(index);
    });
}

void AccessGroupSwitch::send(int index)
{
    // A change sent while the bank is being asked about an earlier one takes its place.
    m_askAgain.stop();
    m_pauseMs = firstPauseMs;
    const QString chosen = sessionGroups(m_menu).at(index)->accountGroupId;
    QStringList elsewhere;
    for (auto group = m_groupAccounts.cbegin(); group != m_groupAccounts.cend(); ++group) {
        if (group.key() != chosen)
            elsewhere += group.value();
    }
    const auto request = std::make_shared<AccountGroupChangeService>(chosen, m_groupAccounts.value(chosen), elsewhere);
    CallPolicy policy;
    // A lost answer is learned from the accounts the bank lists (the entry loads them).
    policy.resolved = [this, index, sent = request.get()](OutcomeResolution::Answer answer, const QVariant &loaded) {
        resolved(sent, index, answer, loaded);
    };
    m_sent.append(m_menu.calls().call(
        request, this, policy, [this, index](const QVariant &) { hold(index, false); },
        [this](const Error &error) {
            if (!ErrorCodes::outcomeUnknown.matches(error)) {
                // The bank still holds a group nobody knows: it is asked on. Else it holds the group shown.
                if (m_unknown)
                    askAgainLater();
                else
                    m_sent.clear();
                Q_EMIT failed();
                return;
            }
            // Neither group is named until the bank has said, and no screen goes on with what it loaded for one.
            m_unknown = true;
            m_menu.session()->accessGroupUnknown();
            Q_EMIT unknown();
        }));
}

void AccessGroupSwitch::resolved(const RestService *request, int index, OutcomeResolution::Answer answer,
                                 const QVariant &loaded)
{
    // An answer about an earlier change than the last changes nothing.
    const std::shared_ptr<const Call> last = lastSent();
    if (!last || &last->request() != request)
        return;
    if (answer != OutcomeResolution::Done && answer != OutcomeResolution::NotDone)
        return askAgainLater();
    const auto lists = ResultModels::modelOf<BankAccountResponseWrapper>(loaded);
    const QList<std::shared_ptr<BankAccountWrapper>> listed =
        lists ? lists->accountWrapper : QList<std::shared_ptr<BankAccountWrapper>>();
    const int held = answer == OutcomeResolution::Done ? index : groupHolding(listed);
    if (held < 0)
        return askAgainLater();
    holdOnceTold(held, listed);
}

int AccessGroupSwitch::groupHolding(const QList<std::shared_ptr<BankAccountWrapper>> &accounts) const
{
    const QList<std::shared_ptr<AccountGroupWrapper>> groups = sessionGroups(m_menu);
    const QStringList listed = accountIdsOf(accounts);
    for (int index = 0; index < groups.size(); ++index) {
        const QStringList known = m_groupAccounts.value(groups.at(index)->accountGroupId);
        if (std::any_of(listed.cbegin(), listed.cend(),
                        [&known](const QString &account) { return known.contains(account); }))
            return index;
    }
    // A group not listed in this session: the company whose name the accounts' holder bears.
    for (int index = 0; index < groups.size(); ++index) {
        const QString company = groups.at(index)->name.simplified();
        if (!company.isEmpty() && std::any_of(accounts.cbegin(), accounts.cend(), [&company](const auto &account) {
                return account->name.simplified().compare(company, Qt::CaseInsensitive) == 0;
            }))
            return index;
    }
    return -1;
}

void AccessGroupSwitch::askWhichGroup()
{
    if (!m_unknown)
        return;
    // Nobody asked for the list: only a session-ending code of it is told, by the session's end. Its answer is of
    // the last change only.
    const std::weak_ptr<const Call> asked = lastSent();
    m_menu.calls().call(
        std::make_shared<AccountListService>(), this, {.telling = {CallPolicy::Telling::SessionCodesOnly}},
        [this, asked](const QVariant &loaded) {
            if (asked.lock() != lastSent() || !m_unknown)
                return;
            const auto lists = ResultModels::modelOf<BankAccountResponseWrapper>(loaded);
            const QList<std::shared_ptr<BankAccountWrapper>> listed =
                lists ? lists->accountWrapper : QList<std::shared_ptr<BankAccountWrapper>>();
            const int held = groupHolding(listed);
            if (held < 0)
                return askAgainLater();
            holdOnceTold(held, listed);
        },
        [this, asked](const Error &) {
            if (asked.lock() == lastSent() && m_unknown)
                askAgainLater();
        });
}

void AccessGroupSwitch::askAgainLater()
{
    m_askAgain.start(m_pauseMs);
    m_pauseMs = m_pauseMs >= longestDoubledMs ? steadyPauseMs : 2 * m_pauseMs;
}

void AccessGroupSwitch::accountsListed()
{
    // A change under way may still move the bank: its own answer says.
    if (!m_unknown || isChanging() || !m_menu.session())
        return;
    const QList<std::shared_ptr<BankAccountWrapper>> &listed = m_menu.session()->accounts().list();
    if (const int held = groupHolding(listed); held >= 0)
        holdOnceTold(held, listed);
}

void AccessGroupSwitch::holdOnceTold(int index, const QList<std::shared_ptr<BankAccountWrapper>> &listed)
{
    m_groupAccounts.insert(sessionGroups(m_menu).at(index)->accountGroupId, accountIdsOf(listed));
    // Once what brought the list has run: the group's new start begins a generation, which it would not outlive.
    // The first list that says names the group; a later one finds it known.
    QMetaObject::invokeMethod(
        this,
        [this, index, last = std::weak_ptr<const Call>(lastSent())] {
            if (last.lock() == lastSent() && m_unknown)
                hold(index, true);
        },
        Qt::QueuedConnection);
}

void AccessGroupSwitch::hold(int index, bool learned)
{
    m_unknown = false;
    m_askAgain.stop();
    if (learned)
        tellHeld(index);
    // The group the bank holds answers every change sent since it was last known: none is checked or told again.
    for (const std::shared_ptr<const Call> &sent : std::exchange(m_sent, {}))
        m_menu.calls().toldByContext(*sent);
    // The company in force from the first call of its generation: what is sent from now on is its own.
    m_menu.session()->record()->selectedCompanyIndex = index;
    m_menu.session()->accessGroupChanged();
    Q_EMIT held(index);
}

void AccessGroupSwitch::tellHeld(int index) const
{
    const QList<std::shared_ptr<AccountGroupWrapper>> groups = sessionGroups(m_menu);
    const std::shared_ptr<const Call> last = lastSent();
    const QString chosen =
        last ? last->request().bodyParameters().value(QStringLiteral("groupId")).toString() : QString();
    const bool taken = groups.at(index)->accountGroupId == chosen;
    // After one change the header names the group, the one chosen or the one left; after more, the words name it.
    const QString company = groups.at(index)->name.simplified();
    const bool one = m_sent.size() <= 1;
    if (taken)
        AlertAdditions::showNotice(one ? NVLocalized("Outcome.AccessGroup.Done.Msg")
                                       : NVLocalized("Outcome.AccessGroup.Held.Msg").arg(company));
    else
        AlertAdditions::showFailure(one ? NVLocalized("Outcome.AccessGroup.NotDone.Msg")
                                        : NVLocalized("Outcome.AccessGroup.NotTaken.Msg").arg(company));
}

void AccessGroupSwitch::tellFailure(const Error &error, const CallPolicy::Telling &telling)
{
    m_menu.tellFailure(error, telling);
}

void AccessGroupSwitch::tellResolution(const QString &, OutcomeResolution::Answer, const std::function<void()> &)
{
    // The check's answer is told once the group the bank holds is known (tellHeld), whatever list says it; a check
    // that could not ask the bank is followed by the switch's own questions (resolved), the menu naming no group.
}
