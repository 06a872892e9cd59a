#include "features/approvals/models/GoneOperations.h"

#include "client/core/ResultModels.h"
#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "platform/NVLocalized.h"
#include "ui/format/CurrencyFormat.h"

#include <QStringList>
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

} // namespace

void GoneOperations::expect(const QList<std::shared_ptr<PendingOperationWrapper>> &batch, const QString &refusal)
{
    m_batch = batch;
    m_refusal = refusal;
}

std::optional<QString> GoneOperations::take(const QVariant &result)
{
    const QList<std::shared_ptr<PendingOperationWrapper>> batch = std::exchange(m_batch, {});
    if (batch.isEmpty())
        return std::nullopt;
    const auto reply = ResultModels::modelOf<PendingOperationResponse>(result);
    const QList<std::shared_ptr<PendingOperationWrapper>> held =
        reply ? reply->list : QList<std::shared_ptr<PendingOperationWrapper>>();
    QStringList names;
    for (const auto &operation : batch) {
        const bool kept = std::any_of(held.cbegin(), held.cend(), [&operation](const auto &listed) {
            return listed->operationId == operation->operationId;
        });
        if (!kept)
            names.append(nameOf(*operation));
    }
    if (names.isEmpty())
        return m_refusal;
    const QString text = NVLocalized(names.size() == 1 ? "Approvals.Gone.One" : "Approvals.Gone.Many");
    return text + QStringLiteral("\n\n") + names.join(u'\n');
}
