#pragma once

#include "client/core/Service.h"

// The base of the payment-execution requests: a reply whose "data.payment" is an object gives the payment
// parsed from there (without the reply's code and message); any other reply is parsed as usual.
class PerformPaymentService : public Service
{
public:
    // Every payment moves money.
    explicit PerformPaymentService(Descriptor descriptor);

    QVariant parseResponse(const QVariant &response) const override;
};
