#pragma once

#include "client/core/Service.h"

// The receipt of a payment as document bytes, by the result's receipt identifier. The bytes must be a PDF,
// whatever the reply's content type says; anything else fails the call.
class PaymentReceiptService : public Service
{
public:
    explicit PaymentReceiptService(const QString &identifier);

    // The identifier the receipt is asked by.
    const QString &operationId() const { return m_operationId; }

private:
    QString m_operationId;
};
