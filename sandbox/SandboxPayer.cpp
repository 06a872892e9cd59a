/*
 * Takes a payment from the amount in the request to an entry in the group's history. pay() checks
 * the amount's form and the order's price rule, then hands the bank a debit with two callbacks:
 * one that can still refuse it as it runs, and one that records the payment and builds the answer.
 * The second may run long after pay() has returned, so it works from copies of the order, the node
 * and the session's names. paid() searches those same histories, so a payment recorded here is
 * found by the next check of its reference.
 */
#include "sandbox/SandboxPayer.h"

#include "sandbox/SandboxAmounts.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxPaymentCatalogue.h"
#include "sandbox/SandboxPaymentHistory.h"

namespace {

// Payments made through the app, for the history's channel filter.
const QString appChannel = QStringLiteral("2");

SandboxResponse alreadyPaid(const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::businessError(400, QStringLiteral("reference_already_paid"),
                                          QStringLiteral("O pagamento desta referência já foi efectuado."), options);
}

} // namespace

SandboxPayer::SandboxPayer(std::shared_ptr<SandboxBank> bank) : m_bank(std::move(bank)) {}

SandboxResponse SandboxPayer::pay(const SandboxRequest &request, const SandboxSession &session,
                                  const SandboxEnvelopeOptions &options, const Order &order, const QJsonObject &node)
{
    if (const QString problem = SandboxAmounts::problem(request, QStringLiteral("amount")); !problem.isEmpty())
        return SandboxResponse::invalidRequest(problem, options);
    // The field is read without a test of its own, which relies on the check above having refused
    // an amount that does not parse.
    const Decimal amount = *SandboxAmounts::field(request, QStringLiteral("amount"));
    if (auto refused = refusePrice(amount, order, options))
        return *refused;
    const QString name = node.value(u"name").toString();
    SandboxDebit debit{request.field(order.accountField),
                       amount,
                       QStringLiteral("PAYMENT"),
                       QStringLiteral("PAYMENTS"),
                       QStringLiteral("Pagamento %1 %2").arg(name, order.reference),
                       name,
                       SandboxMove::Payment,
                       {SandboxMoveEnd::Holder::Outside, QString(), SandboxPaymentCatalogue::payeeCurrency}};
    // An order without isPaid leaves the refusal unset, so its reference can be paid again and
    // again.
    if (order.isPaid) {
        // Checked again when the debit runs: another payment of the reference may have run while this one waited
        // for its challenge or signatures.
        debit.refusal = [isPaid = order.isPaid](const SandboxEnvelopeOptions &refusalOptions) {
            return isPaid() ? std::optional(alreadyPaid(refusalOptions)) : std::nullopt;
        };
    }
    // The group by its owner, not by the session: a company's payment runs at its last signature, maybe in
    // another signer's session.
    return m_bank->debit(request, session, debit,
                         [this, owner = session.username, groupId = session.accessGroupId, order,
                          node](const SandboxOperation &operation, const SandboxEnvelopeOptions &executedOptions) {
                             // The group and the account are looked up as the payment runs, since
                             // references taken in pay() might no longer hold by then. The
                             // callback also keeps this, so the payer has to outlive the debits it
                             // has started.
                             SandboxAccessGroup &group = *m_bank->ledger().group(owner, groupId);
                             const SandboxAccount &account = *SandboxLedger::account(group, operation.accountId);
                             // Account, amount, currency and date come from the operation that
                             // ran, not from the request, so the history agrees with the debit.
                             const SandboxPayment payment{m_bank->ledger().newId(QStringLiteral("P")),
                                                          operation.id,
                                                          operation.accountId,
                                                          order.entity,
                                                          order.reference,
                                                          operation.description,
                                                          operation.amount,
                                                          operation.currency,
                                                          operation.date,
                                                          node.value(u"id").toString(),
                                                          QStringLiteral("SUCCESS"),
                                                          appChannel};
                             // New payments go to the front, which puts the latest one first.
                             group.payments.prepend(payment);
                             QJsonObject result = SandboxPaymentHistory::result(payment, account, node);
                             // The details go in last, so one that shares a key with the payment's
                             // result replaces that value.
                             for (auto it = order.details.begin(); it != order.details.end(); ++it)
                                 result.insert(it.key(), it.value());
                             return SandboxResponse::envelope(QStringLiteral("ok"),
                                                              QStringLiteral("Pagamento efectuado com sucesso."),
                                                              QJsonObject{{u"payment"_qs, result}}, executedOptions);
                         });
}

std::optional<SandboxResponse> SandboxPayer::refusePrice(const Decimal &amount, const Order &order,
                                                         const SandboxEnvelopeOptions &options)
{
    // A fixed price has to be met exactly: for a price of 150, both 149.99 and 150.01 are refused.
    // The bounds below are tested even when the price matches.
    if (!order.price.isNaN() && amount != order.price)
        return SandboxResponse::businessError(
            400, QStringLiteral("invalid_amount"),
            QStringLiteral("O montante tem de ser o valor a pagar: %1.").arg(SandboxAmounts::messageText(order.price)),
            options);
    // Both bounds are inclusive: from 100 to 5000, 100 and 5000 pass and 99.99 is refused. NaN is
    // tested first, so a bound that is not set is never compared.
    if ((!order.minimum.isNaN() && amount < order.minimum) || (!order.maximum.isNaN() && amount > order.maximum))
        return SandboxResponse::businessError(
            400, QStringLiteral("invalid_amount"),
            QStringLiteral("O montante tem de estar entre %1 e %2.")
                .arg(SandboxAmounts::messageText(order.minimum), SandboxAmounts::messageText(order.maximum)),
            options);
    return std::nullopt;
}

bool SandboxPayer::paid(const QString &entity, const QString &reference, const SandboxAccessGroup *group) const
{
    for (const SandboxAccessGroup &each : m_bank->ledger().groups()) {
        // Groups are told apart by address, so the caller has to pass the ledger's own group. A
        // copy would match none, and the answer would be false.
        if (group && &each != group)
            continue;
        for (const SandboxPayment &payment : each.payments) {
            // Entity and reference have to match together, as the same reference under another
            // entity is a different payment.
            if (payment.entity == entity && payment.reference == reference)
                return true;
        }
    }
    return false;
}
