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

    virtual void setSourceAccount(std::shared_ptr<BankAccountWrapper> account) = 0;
    virtual void setWrapper(std::shared_ptr<PaymentOperatorWrapper> paymentOperator) = 0;
};
