#pragma once

#include "client/core/BaseWrapper.h"

// A prepaid-card top-up request as created or submitted.
class CardLirraTopUpResponseWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString amount;
    QString cardNumber;
    QString cardId;
    QString cardName;
    QString cardPrintedName;
    QString cardProduct;
    QString operationExternalId;
    QString operationId; // what the submission's path carries
    QString lirraReason;

private:
    template <class Object>
    void read(const Object &object);
};
