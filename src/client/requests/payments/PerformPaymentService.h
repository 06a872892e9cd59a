#pragma once

#include "client/core/Service.h"
#include "platform/Decimal.h"

// The base of the payment-execution requests: a reply whose "data.payment" is an object gives the payment
// parsed from there (without the reply's code and message); any other reply is parsed as usual.
//
// Every payment moves money. When its answer is lost, the payments history tells whether the bank made it: a
// payment of the same operator, account and amount dated after this one was sent (OutcomeResolution::madeSince);
// in a session that may act for a company, the pending operations too.
class PerformPaymentService : public Service
{
public:
    // What the history shows of a payment.
    struct Payment
    {
        QString operatorId;
        QString accountId;
        Decimal amount;
    };

    PerformPaymentService(Descriptor descriptor, Payment payment);

    QVariant parseResponse(const QVariant &response) const override;
};
