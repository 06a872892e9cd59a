#pragma once

#include "client/core/BaseWrapper.h"

// The check of a JUE reference: what it is for, what it costs and whether it is paid.
class SAJUEValidateReferenceWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;
    // "PaymentNotDone" 0, "PaymentRegistered" 1, any other text or none 2.
    static qint64 getPaymentStatusFor(const QString &status);

    QString referenceEntity;
    QString referenceCurrency;
    QString referenceAmount;
    QString declarationNumber;
    QString paymentType;
    QString taxType;
    bool referenceValid = false;
    qint64 paymentStatus = 0; // by getPaymentStatusFor

private:
    template <class Object>
    void read(const Object &object);
};
