/*
 * Makes up past payments from a seeded generator and turns payments, made up or not, into the JSON
 * records of the replies. Generated payments are appended to the group from newest to oldest, and
 * a further call continues from the last one held. The row and the detail record share the status
 * texts and the one rule for having a receipt, and the detail takes its receipt text from the same
 * lines that receiptLines() gives.
 */
#include "sandbox/SandboxPaymentHistory.h"

#include "sandbox/SandboxAmounts.h"

#include <QJsonArray>
#include <QRandomGenerator>

#include <iterator>

namespace {

// What generated payments look like: the operator, the entity it pays, a description and a range in whole units.
struct PaymentKind
{
    const char16_t *operatorId;
    const char16_t *entity;
    const char16_t *description;
    int minimum;
    int maximum;
};

constexpr PaymentKind paymentKinds[] = {
    {u"OP-EDM-FACTURA", u"10001", u"Factura EDM", 800, 4500},
    {u"OP-EDM-CREDELEC", u"10002", u"Recarga Credelec", 100, 1000},
    {u"OP-FIPAG-FACTURA", u"20001", u"Factura FIPAG", 300, 2000},
    {u"OP-MULTICHOICE", u"40001", u"Pacote DStv", 450, 3900},
    {u"OP-JUE", u"60001", u"Taxa do Balcão Único", 500, 3000},
    {u"OP-INSS", u"60002", u"Contribuição INSS", 2000, 15000},
};

// Any status other than the two tested reads as failed.
QString statusDescription(const QString &status)
{
    if (status == u"SUCCESS")
        return QStringLiteral("Pago");
    if (status == u"ACTIVE")
        return QStringLiteral("Em processamento");
    return QStringLiteral("Falhado");
}

const QString receiptPrefix = QStringLiteral("R-");

} // namespace

void SandboxPaymentHistory::generate(SandboxAccessGroup &group, int count, quint32 seed)
{
    if (group.accounts.isEmpty())
        return;
    const SandboxAccount &account = group.accounts.constFirst();
    // The same seed gives the same history as long as the draws below keep their number and order:
    // one more draw, or two swapped, changes every value after it. The draws inside the braces run
    // from left to right, so their order is fixed too.
    QRandomGenerator random(seed);
    // A fixed starting moment, not the clock, keeps a generated history the same on every run. For
    // a group with payments, the last one is taken as the oldest.
    QDateTime date = group.payments.isEmpty() ? QDateTime(QDate(2024, 5, 10), QTime(12, 0), Qt::UTC)
                                              : group.payments.constLast().date;
    for (int i = 1; i <= count; ++i) {
        const PaymentKind &kind = paymentKinds[random.bounded(int(std::size(paymentKinds)))];
        // The upper bound is exclusive, so the step back is from one day to a second short of
        // three. Stepping back each time keeps the list ordered from newest to oldest.
        date = date.addSecs(-qint64(random.bounded(86400, 3 * 86400)));
        // Drawn in cents so that amounts have decimals; the + 1 lets the maximum itself be drawn.
        // For "Factura EDM" the range is 80000 to 450000 cents, that is 800.00 to 4500.00.
        const qint64 cents = random.bounded(kind.minimum * 100, kind.maximum * 100 + 1);
        const int roll = random.bounded(10);
        // Of the ten rolls, 0 to 6 succeed, 7 and 8 stay active and 9 fails: about 70, 20 and 10
        // percent.
        const QString status = roll < 7 ? QStringLiteral("SUCCESS")
            : roll < 9                  ? QStringLiteral("ACTIVE")
                                        : QStringLiteral("FAILED");
        // The number is padded to four digits: the first payment of a group "G" is "G-P0001". It
        // counts from 1 in each call, starting with the newest payment of that call.
        group.payments.append(
            {QStringLiteral("%1-P%2").arg(group.id).arg(i, 4, 10, QLatin1Char('0')), QString(), account.id,
             QString::fromUtf16(kind.entity), QString::number(random.bounded(100000000, 999999999)),
             QString::fromUtf16(kind.description), SandboxAmounts::fromCents(cents), account.currency, date,
             QString::fromUtf16(kind.operatorId), status, QString::number(random.bounded(1, 3))});
    }
}

bool SandboxPaymentHistory::hasReceipt(const SandboxPayment &payment)
{
    return payment.status == u"SUCCESS";
}

// Does not look at the status, so callers ask hasReceipt() first, as result() does. A payment
// "G-P0001" gives "R-G-P0001".
QString SandboxPaymentHistory::receiptId(const SandboxPayment &payment)
{
    return receiptPrefix + payment.id;
}

// An operator node without a description leaves paymentTypeDescription out of the row, since
// inserting an undefined value into a JSON object adds no key. Whether the payment can be a
// favourite follows the receipt rule.
QJsonObject SandboxPaymentHistory::item(const SandboxPayment &payment, const SandboxAccount &account,
                                        const QJsonObject &operatorNode)
{
    return {
        {QStringLiteral("id"), payment.id},
        {QStringLiteral("amount"), SandboxLedger::amountText(payment.amount)},
        {QStringLiteral("currency"), payment.currency},
        {QStringLiteral("accountId"), account.id},
        {QStringLiteral("accountNumber"), account.accountNumber},
        {QStringLiteral("operator"), operatorNode},
        {QStringLiteral("status"), payment.status},
        {QStringLiteral("statusDescription"), statusDescription(payment.status)},
        {QStringLiteral("description"), payment.description},
        {QStringLiteral("paymentTypeDescription"), operatorNode.value(u"description")},
        {QStringLiteral("hasReceipt"), hasReceipt(payment)},
        {QStringLiteral("creationDate"), SandboxLedger::dateText(payment.date)},
        {QStringLiteral("favoritable"), hasReceipt(payment)},
        {QStringLiteral("favorite"), false},
    };
}

QJsonObject SandboxPaymentHistory::result(const SandboxPayment &payment, const SandboxAccount &account,
                                          const QJsonObject &operatorNode)
{
    const QString date = SandboxLedger::dateText(payment.date);
    // The state is 1 for a success, 2 for an active payment and 3 for anything else, in step with
    // statusDescription(). The one date of the payment serves as both its creation and its state
    // date.
    QJsonObject result{
        {QStringLiteral("state"),
         payment.status == u"SUCCESS"      ? 1
             : payment.status == u"ACTIVE" ? 2
                                           : 3},
        {QStringLiteral("id"), payment.id},
        {QStringLiteral("operationId"), payment.operationId},
        {QStringLiteral("creationDate"), date},
        {QStringLiteral("stateDate"), date},
        {QStringLiteral("originAccountNumber"), account.accountNumber},
        {QStringLiteral("amount"), SandboxLedger::amountText(payment.amount)},
        {QStringLiteral("message"), statusDescription(payment.status)},
        {QStringLiteral("paymentsOperator"), operatorNode},
        {QStringLiteral("uniqueReference"), payment.id + u'-' + payment.reference},
        {QStringLiteral("reference"), payment.reference},
        {QStringLiteral("entityCode"), payment.entity},
        {QStringLiteral("hasReceipt"), hasReceipt(payment)},
    };
    // The three receipt keys are absent, not empty, when there is no receipt. The short text is
    // the first receipt line and the full one is all lines joined.
    if (hasReceipt(payment)) {
        const QStringList lines = receiptLines(payment, operatorNode);
        result.insert(QStringLiteral("paymentId"), receiptId(payment));
        result.insert(QStringLiteral("receiptText"), lines.constFirst());
        result.insert(QStringLiteral("receipt"), lines.join(u'\n'));
    }
    return result;
}

// The line naming the payment must stay first, because result() uses it alone as the short receipt
// text.
QStringList SandboxPaymentHistory::receiptLines(const SandboxPayment &payment, const QJsonObject &operatorNode)
{
    return {
        QStringLiteral("Pagamento %1").arg(payment.id),
        QStringLiteral("Operador: %1").arg(operatorNode.value(u"name").toString()),
        QStringLiteral("Entidade: %1").arg(payment.entity),
        QStringLiteral("Referência: %1").arg(payment.reference),
        QStringLiteral("Montante: %1 %2").arg(SandboxAmounts::messageText(payment.amount), payment.currency),
        QStringLiteral("Data: %1").arg(SandboxAmounts::messageDateTime(payment.date)),
    };
}
