/*
 * Loads the accounts and keeps them until the next good reply or a clear. The loads started here
 * all end in take, which replaces the lists, the filter and the index of account forms together,
 * then announces the change. The stale mark survives a failed load, so a later call can try again,
 * while a second flag keeps stale reloads from overlapping.
 */
#include "client/session/AccountsCache.h"

#include "client/core/CallFailure.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountTypeWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/requests/accounts/AccountListService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/NotificationCenter.h"

std::shared_ptr<RestService> AccountsCache::request(const QString &filter)
{
    return filter.isNull() ? std::make_shared<AccountListService>() : std::make_shared<AccountListService>(filter);
}

std::pair<std::shared_ptr<BankAccountResponseWrapper>, Error> AccountsCache::take(const QString &filter,
                                                                                  const QVariant &result)
{
    auto response = ResultModels::modelOf<BankAccountResponseWrapper>(result);
    // Returning before any assignment keeps the earlier lists, their filter and the stale mark.
    if (!response)
        return {nullptr, CallFailure::emptyReply()};
    m_filter = filter;
    m_response = response;
    m_list = response->accountWrapper;
    m_types = response->accountTypeWrapper;
    // Built anew, so that no form of an account missing from this reply remains.
    m_forms.clear();
    for (const std::shared_ptr<BankAccountWrapper> &account : std::as_const(m_list)) {
        const QString number = ChangeIdentity::accountOf(account->accountNumber);
        if (number.isEmpty())
            continue;
        // Both forms lead to the same number: an account with a NIB and an IBAN gives two entries,
        // one with only an IBAN gives one.
        for (const QString &form : {account->nib, account->iban}) {
            if (!form.isEmpty())
                m_forms.insert(ChangeIdentity::accountOf(form), number);
        }
    }
    // Cleared before the post, so a listener that calls reloadIfStale starts no further load.
    m_stale = false;
    NotificationCenter::defaultCenter()->post(QString::fromLatin1(reloadedNotification));
    return {response, Error()};
}

void AccountsCache::populateWithFilter(const QString &filter, const Completion &completion)
{
    m_calls.call(
        request(filter), &m_session, {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}},
        [this, filter, completion](const QVariant &result) {
            // A reply without a model also arrives here, and take turns it into the error the
            // completion receives.
            const auto [response, error] = take(filter, result);
            if (completion)
                completion(response, error);
        },
        [completion](const Error &error) {
            if (completion)
                completion(nullptr, error);
        });
}

void AccountsCache::populate(const FlagCompletion &completion)
{
    populateWithFilter(QString(),
                       [completion](const std::shared_ptr<BankAccountResponseWrapper> &, const Error &error) {
                           if (completion)
                               completion(true, error);
                       });
}

void AccountsCache::markStale()
{
    m_stale = true;
    reloadIfStale();
}

void AccountsCache::reloadIfStale()
{
    if (!m_stale || m_staleReloadRunning || !m_session.isRunning())
        return;
    m_staleReloadRunning = true;
    populateWithFilter(m_filter, [this](const std::shared_ptr<BankAccountResponseWrapper> &, const Error &) {
        // Reset on success and on failure alike; after a failure m_stale is still set, so the next
        // reloadIfStale loads again.
        m_staleReloadRunning = false;
    });
}

std::shared_ptr<BankAccountWrapper>
AccountsCache::latestRecord(const std::shared_ptr<BankAccountWrapper> &account) const
{
    // Without an identifier there is nothing to match, so the given record, possibly null, comes
    // back.
    if (!account || account->accountId.isEmpty())
        return account;
    for (const auto &record : m_list) {
        if (record->accountId == account->accountId)
            return record;
    }
    return account;
}

std::shared_ptr<BankAccountWrapper> AccountsCache::defaultAccount() const
{
    // Read from the end so the last flag wins: with the first and third accounts flagged, the
    // third is returned.
    for (auto it = m_list.crbegin(); it != m_list.crend(); ++it) {
        if ((*it)->isDefault)
            return *it;
    }
    // The login's account belongs to the login's access group: after a switch it is shown only if listed.
    const std::shared_ptr<BankAccountWrapper> &login = m_session.account();
    for (const auto &account : m_list) {
        if (login && account->accountId == login->accountId)
            return account;
    }
    return m_list.isEmpty() ? nullptr : m_list.first();
}

void AccountsCache::clear()
{
    m_list.clear();
    m_types.clear();
    m_forms.clear();
    m_response = nullptr;
    m_filter = QString();
    m_stale = false;
    // A reload whose reply is dropped with the earlier access group never resets this itself, and
    // left set it would block every later stale reload.
    m_staleReloadRunning = false;
}
