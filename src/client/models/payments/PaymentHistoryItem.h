/*
 * Declares the record for a past payment, whose public fields are filled in place by either parse
 * method and then read directly.
 */
#pragma once

#include "client/core/BaseWrapper.h"

// Enough for the shared_ptr member; code that looks inside paymentOperator must include
// PaymentOperatorWrapper.h itself.
class PaymentOperatorWrapper;

// One payment of the payments history.
class PaymentHistoryItem : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString amount;
    QString currency;
    QString accountId;
    QString accountNumber;
    std::shared_ptr<PaymentOperatorWrapper> paymentOperator;
    QString status;
    QString statusDescription;
    QString paymentDescription;
    QString paymentTypeDescription;
    bool hasReceipt = false;
    QDateTime creationDate;
    bool favoritable = false;
    bool favorite = false;

private:
    template <class Object>
    void read(const Object &object);
};
