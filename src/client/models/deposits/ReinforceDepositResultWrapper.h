#pragma once

#include "client/core/BaseWrapper.h"

// The deposit account after an amount was added to it, with the operation that did it.
class ReinforceDepositResultWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString accountId;
    QString accountNumber;
    QString nib;
    QString iban;
    QString holderType;
    // Read as a service date; a periodicity name such as "MENSAL" gives no date.
    QDateTime extractPeriod;
    QString accountType;
    bool visible = false;
    QString operationId; // the receipt's identifier

private:
    template <class Object>
    void read(const Object &object);
};
