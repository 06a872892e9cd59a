/*
 * Posts the chosen group's id to switch the session and builds the rule that settles a lost
 * answer. The rule loads the accounts list afresh and compares its account ids with two lists
 * copied in when the request was built. It therefore needs nothing from the request object later.
 */
#include "client/requests/profile/AccountGroupChangeService.h"

#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/requests/accounts/AccountListService.h"

#include <algorithm>

namespace {

OutcomeResolution groupResolution(const QStringList &groupAccounts, const QStringList &accountsElsewhere)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("AccessGroup"));
    resolution.load = [](const OutcomeResolution::Sending &) { return std::make_shared<AccountListService>(); };
    resolution.isDone = [groupAccounts, accountsElsewhere](const QVariant &loaded, const OutcomeResolution::Sending &) {
        const auto lists = ResultModels::modelOf<BankAccountResponseWrapper>(loaded);
        // A result that is not the accounts model proves nothing, so the change is not taken as
        // done.
        if (!lists)
            return false;
        const auto listsAny = [&lists](const QStringList &identifiers) {
            return std::any_of(
                lists->accountWrapper.cbegin(), lists->accountWrapper.cend(),
                [&identifiers](const auto &account) { return identifiers.contains(account->accountId); });
        };
        // With B1 elsewhere and A1, A2 in the group, a list holding only A2 is done, while one
        // holding A2 and B1 is not. When the group's accounts are unknown, the absence of the
        // others decides alone.
        return !listsAny(accountsElsewhere) && (groupAccounts.isEmpty() || listsAny(groupAccounts));
    };
    return resolution;
}

} // namespace

AccountGroupChangeService::AccountGroupChangeService(const QString &companyId, const QStringList &groupAccounts,
                                                     const QStringList &accountsElsewhere)
    : Service({.method = POST,
               .path = QStringLiteral("authentication/setSessionContractAccountGroup"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .resolution = groupResolution(groupAccounts, accountsElsewhere),
               .repeatUnasked = true})
{
    setBodyField(QStringLiteral("groupId"), companyId);
}
