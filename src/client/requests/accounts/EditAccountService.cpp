/*
 * Renames an account with a PUT and describes how to settle a rename whose outcome is unknown. The
 * request is marked unsafe to repeat, so its resolution loads the account list and looks there for
 * the new name.
 */
#include "client/requests/accounts/EditAccountService.h"

#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/requests/accounts/AccountListService.h"

namespace {

// Done when the bank's accounts give the account the name.
OutcomeResolution renameResolution(const QString &accountId, const QString &description)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Account.Rename"));
    resolution.load = [](const OutcomeResolution::Sending &) { return std::make_shared<AccountListService>(); };
    // The identifier and name are captured by value, as the function object outlives this call and
    // its parameters.
    resolution.isDone = [accountId, description](const QVariant &loaded, const OutcomeResolution::Sending &) {
        const auto lists = ResultModels::modelOf<BankAccountResponseWrapper>(loaded);
        // Without a loaded model the answer is false, as it is when the account is not in the
        // list.
        return lists
            && std::any_of(lists->accountWrapper.cbegin(), lists->accountWrapper.cend(), [&](const auto &account) {
                   // Both must match, as another account may already have the same name. The
                   // comparison is exact: "Savings" does not match "savings".
                   return account->accountId == accountId && account->accountDescription == description;
               });
    };
    return resolution;
}

} // namespace

// The resolution gets the same identifier and name as the request, so that it checks this very
// rename.
EditAccountService::EditAccountService(const QString &accountId, const QString &accountDescription)
    : Service({.method = PUT,
               .path = path(u"accounts/%1", accountId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<BankAccountWrapper>(),
               .unsafeToRepeat = true,
               .fieldLabels = {{QStringLiteral("description"), QStringLiteral("ACCOUNT.NICKNAME")}},
               .resolution = renameResolution(accountId, accountDescription),
               .repeatUnasked = true})
{
    setBodyField(QStringLiteral("description"), accountDescription);
}
