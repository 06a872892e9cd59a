/*
 * Asks for account balances with one shared descriptor; the three constructors differ in the query
 * field they add to it, if any.
 */
#include "client/requests/accounts/AccountBalanceService.h"

#include "client/models/accounts/BankAccountResponseWrapper.h"

namespace {

const RestService::Descriptor balances{.path = QStringLiteral("accounts/balances"),
                                       .token = true,
                                       .keyPath = QStringLiteral("data"),
                                       .model = modelClass<BankAccountResponseWrapper>()};

} // namespace

AccountBalanceService::AccountBalanceService() : Service(balances) {}

AccountBalanceService::AccountBalanceService(const QString &filter) : Service(balances)
{
    setQueryField(QStringLiteral("filter"), filter);
}

// Turns the mask into type codes bit by bit: 3 (1 | 2) gives "DP", "DO", and 1 gives "DO" alone.
// Bits other than these two are ignored.
AccountBalanceService::AccountBalanceService(Types types) : Service(balances)
{
    QStringList list;
    if (types.mask & Types::TermDeposits)
        list.append(QStringLiteral("DP"));
    if (types.mask & Types::DemandDeposits)
        list.append(QStringLiteral("DO"));
    setQueryField(QStringLiteral("filterTypes"), list, Always);
}
