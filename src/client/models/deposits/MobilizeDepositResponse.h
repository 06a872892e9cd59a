#pragma once

#include "client/core/BaseWrapper.h"

class BankAccountWrapper;

// The outcome of moving an amount out of a term deposit: the account it went to and what the early exit cost.
class MobilizeDepositResponse : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    std::shared_ptr<BankAccountWrapper> account;
    QString netInterestAmount; // decimal text
    QString penaltyDays;
    QString penaltyRate;

private:
    template <class Object>
    void read(const Object &object);
};
