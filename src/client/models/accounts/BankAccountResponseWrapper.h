#pragma once

#include "client/core/BaseWrapper.h"

class BankAccountTypeWrapper;
class BankAccountWrapper;

// The reply of the account list and of the balances: the account types, the accounts and their balances.
class BankAccountResponseWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QList<std::shared_ptr<BankAccountTypeWrapper>> accountTypeWrapper;
    QList<std::shared_ptr<BankAccountWrapper>> accountWrapper;
    QList<std::shared_ptr<BankAccountWrapper>> balanceWrapper;

private:
    template <class Object>
    void read(const Object &object);
};
