#pragma once

#include <memory>

class BankAccountWrapper;
class PaymentOperatorWrapper;

// The two inputs of a payment screen, which the source-account picker hands over before it pushes the screen:
// the account the money leaves and the operator paid (the node the payments menu shows).
class PaymentScreenInputs
{
public:
    virtual ~PaymentScreenInputs() = default;

    virtual void setSourceAccount(const std::shared_ptr<BankAccountWrapper> &account) = 0;
    virtual void setWrapper(const std::shared_ptr<PaymentOperatorWrapper> &wrapper) = 0;
};
