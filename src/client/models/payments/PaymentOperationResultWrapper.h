#pragma once

#include "client/core/BaseWrapper.h"

class EmisProductWrapper;
class EmisRefillWrapper;
class EmisValueWrapper;
class EmisVoucherWrapper;
class MinFinPaymentDetailsWrapper;
class PaymentOperatorWrapper;

// The outcome of one payment, and the detail of a past one. The reply's "id" is the payment and its
// "paymentId" the receipt's identifier.
class PaymentOperationResultWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    qint64 state = 0; // no screen reads it
    QString paymentId;
    QString receiptId; // what the receipt request takes
    QString operationId;
    QDateTime creationDate;
    QDateTime stateDate;
    QString originAccountNumber;
    QString amount;
    QString message;
    std::shared_ptr<PaymentOperatorWrapper> paymentsOperator;
    QString uniqueReference;
    QString reference;
    std::shared_ptr<EmisRefillWrapper> refillDetail;
    std::shared_ptr<EmisVoucherWrapper> voucherDetail;
    std::shared_ptr<EmisProductWrapper> specialProductDetail;
    std::shared_ptr<EmisValueWrapper> specialValueDetail;
    QString receiptText;
    QString receipt; // the receipt as text, for the result screen
    QString entityCode;
    std::shared_ptr<MinFinPaymentDetailsWrapper> minFinDetail;
    bool hasReceipt = false;

private:
    template <class Object>
    void read(const Object &object);
};
