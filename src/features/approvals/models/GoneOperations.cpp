/*
 * Holds a refused batch until the list has been loaded again, then words what became of it.
 * expect() stores the batch with the refusal; the load that follows ends in take() when it
 * succeeded and in forget() when it failed. Both empty the stored batch before anything else, so a
 * refusal is told once and later loads get no answer.
 */
#include "features/approvals/models/GoneOperations.h"

#include "client/core/ResultModels.h"
#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "platform/NVLocalized.h"
#include "ui/format/CurrencyFormat.h"

#include <algorithm>
#include <utility>

namespace {

// The operation as the customer knows it from its card: its type, amount and payee.
QString nameOf(const PendingOperationWrapper &operation)
{
    const QString amount = CurrencyFormat::formatAsCurrencyWithCurrency(operation.amount, operation.currency);
    if (operation.beneficiaryName.isEmpty())
        return NVLocalized("Approvals.Gone.Operation").arg(operation.operationTypeDescription, amount);
    return NVLocalized("Approvals.Gone.Operation.To")
        .arg(operation.operationTypeDescription, amount, operation.beneficiaryName);
}

// A heading and the operations it names, one a line.
QString namedList(const QString &heading, const QList<std::shared_ptr<PendingOperationWrapper>> &operations)
{
    QStringList names;
    for (const auto &operation : operations)
        names.append(nameOf(*operation));
    return heading + QStringLiteral("\n\n") + names.join(u'\n');
}

} // namespace

void GoneOperations::expect(const QList<std::shared_ptr<PendingOperationWrapper>> &batch, const QString &refusal)
{
    m_batch = batch;
    m_refusal = refusal;
}

std::optional<QString> GoneOperations::forget()
{
    // std::exchange takes the batch and leaves an empty one behind. The refusal text may stay,
    // since an empty batch ends both calls before it is read.
    const QList<std::shared_ptr<PendingOperationWrapper>> batch = std::exchange(m_batch, {});
    if (batch.isEmpty())
        return std::nullopt;
    return m_refusal + QStringLiteral("\n\n") + namedList(NVLocalized("Approvals.NotSigned.All"), batch);
}

std::optional<GoneOperations::Refusal> GoneOperations::take(const QVariant &result)
{
    const QList<std::shared_ptr<PendingOperationWrapper>> batch = std::exchange(m_batch, {});
    if (batch.isEmpty())
        return std::nullopt;
    const auto reply = ResultModels::modelOf<PendingOperationResponse>(result);
    const QList<std::shared_ptr<PendingOperationWrapper>> held =
        reply ? reply->list : QList<std::shared_ptr<PendingOperationWrapper>>();
    QList<std::shared_ptr<PendingOperationWrapper>> gone;
    QList<std::shared_ptr<PendingOperationWrapper>> kept;
    Refusal told;
    for (const auto &operation : batch) {
        // Matched by identifier, since a reload brings new objects for the same operations. With a
        // batch of 1, 2 and 3 and a list holding 1 and 3, kept is 1 and 3 and gone is 2.
        const bool stillPending = std::any_of(held.cbegin(), held.cend(), [&operation](const auto &listed) {
            return listed->operationId == operation->operationId;
        });
        (stillPending ? kept : gone).append(operation);
        if (stillPending)
            told.kept.append(operation->operationId);
    }
    // No operation of the batch has gone, so there is none to name and the stored refusal is
    // shown; told.kept then holds the whole batch.
    if (gone.isEmpty()) {
        told.text = m_refusal;
        return told;
    }
    told.text = namedList(NVLocalized(gone.size() == 1 ? "Approvals.Gone.One" : "Approvals.Gone.Many"), gone);
    // The second list follows only when some operations stayed. Each list picks its singular or
    // plural heading by its own size.
    if (!kept.isEmpty())
        told.text += QStringLiteral("\n\n")
            + namedList(NVLocalized(kept.size() == 1 ? "Approvals.NotSigned.One" : "Approvals.NotSigned.Many"), kept);
    return told;
}
