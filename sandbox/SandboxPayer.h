#pragma once

#include "platform/Decimal.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SandboxBank;
struct SandboxAccessGroup;
struct SandboxEnvelopeOptions;
struct SandboxRequest;
struct SandboxResponse;
struct SandboxSession;

// Makes one payment of an operator the route has checked: the amount as written and by the bank's price rule,
// then the debit (SandboxBank::debit), whose execution enters the payment in its group's history and answers
// with the payment's result. A reference paid once only is refused when paid, checked again as the debit runs.
class SandboxPayer
{
public:
    // What one payment pays: the flow of the operators that pay it, the source account's body field, the entity
    // and reference, the nested details its result carries, and the bank's price rule for its amount.
    struct Order
    {
        QString flow;
        QString accountField;
        QString entity;
        QString reference;
        QJsonObject details = {};
        Decimal price = Decimal::nan();   // the item's fixed price; NaN for an amount the customer chooses
        Decimal minimum = Decimal::nan(); // of a chosen amount; NaN for no bound
        Decimal maximum = Decimal::nan();
        // Of a reference paid once only: whether it was paid; null for one paid any number of times.
        std::function<bool()> isPaid = {};
    };

    explicit SandboxPayer(std::shared_ptr<SandboxBank> bank);

    // node is the operator's node of the catalogue, which names the payee.
    SandboxResponse pay(const SandboxRequest &request, const SandboxSession &session,
                        const SandboxEnvelopeOptions &options, const Order &order, const QJsonObject &node);
    // Whether the entity's reference was paid: by the group, or by any customer when group is null.
    bool paid(const QString &entity, const QString &reference, const SandboxAccessGroup *group) const;

private:
    // The refusal of an amount that breaks the order's price rule; null when it keeps it.
    static std::optional<SandboxResponse> refusePrice(const Decimal &amount, const Order &order,
                                                      const SandboxEnvelopeOptions &options);

    std::shared_ptr<SandboxBank> m_bank;
};
