#pragma once

#include "client/core/Service.h"
#include "platform/Decimal.h"

// The base of the payment-execution requests. It sends the fields every payment has (operator, account, amount);
// a payment request adds only its own. A reply whose "data.payment" is an object gives the payment
// parsed from there (without the reply's code and message); any other reply is parsed as usual.
//
// Every payment moves money. When its answer is lost, the payments history tells whether the bank made it: a
// payment of the same operator, account and amount dated after this one was sent (OutcomeResolution::madeSince);
// in a session that may act for a company, the pending operations too. A check that finds it made hands the screen
// that payment of the history (the first like it dated since the send).
class PerformPaymentService : public Service
{
public:
    // The names of its identity's fields (ChangeIdentity), as a change kept across a restart stores them.
    struct IdentityField
    {
        static inline const QString account = QStringLiteral("account");
        static inline const QString operatorId = QStringLiteral("operator");
        static inline const QString amount = QStringLiteral("amount");
    };

    // What the history shows of a payment.
    struct Payment
    {
        QString operatorId;
        QString accountId;
        Decimal amount;
    };

    // The body names the paying account "originAccount" on most networks; SYSAPP names it "accountId".
    PerformPaymentService(Descriptor descriptor, Payment payment,
                          const QString &accountField = QStringLiteral("originAccount"));

    // What every payment's endpoint is: a POST at the path with the session token, whose "data" is the result.
    static Descriptor paying(QString path, Encoder encoder = Json);

    QVariant parseResponse(const QVariant &response) const override;
};
