/*
 * Splits one reply into three lists: account types, accounts and balances.
 */
#include "client/models/accounts/BankAccountResponseWrapper.h"

#include "client/models/accounts/BankAccountTypeWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"

void BankAccountResponseWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void BankAccountResponseWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void BankAccountResponseWrapper::read(const Object &object)
{
    accountTypeWrapper = listOrObject<BankAccountTypeWrapper>(object, QStringLiteral("bankAccountTypeView"));
    accountWrapper = listOrObject<BankAccountWrapper>(object, QStringLiteral("bankAccountView"));
    // Balances are read with the same model as accounts, so an entry can be handed to
    // BankAccountWrapper::setBalances() as it is.
    balanceWrapper = listOrObject<BankAccountWrapper>(object, QStringLiteral("balanceViews"));
}
