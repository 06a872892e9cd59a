/*
 * Loads the operations that wait for a signature, and builds two ways to learn from that list what
 * became of a change whose answer was lost. One looks operations up by identifier, for changes to
 * operations already listed. The other compares each listed operation with the identity of a money
 * move, for which no identifier is at hand. Both load a fresh instance of this service and judge
 * its reply in isDone.
 */
#include "client/requests/operations/PendingApprovalOperationsService.h"

#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"

#include <algorithm>

namespace {

// How the listed operation stands to the move: it states the source account, the amount, and the payee and
// description where the move declares them. A text the move left empty is not compared (the bank writes one of its
// own there), nor is what the list never names (a transfer's destination, a payment's operator): an operation
// agreeing on the rest may be the move or another.
ChangeIdentity::Likeness likenessOf(const PendingOperationWrapper &operation, const ChangeIdentity &move,
                                    const PendingApprovalOperationsService::StatedNames &names)
{
    QList<ChangeIdentity::Stated> stated{{names.account, {operation.sourceAccountId}},
                                         {names.amount, {operation.amount}}};
    // Adds a field only when the move both declares it and gave it a text, so an empty description
    // cannot make an operation count as different.
    const auto state = [&move, &stated](const QString &field, const QString &value) {
        if (move.declares(field) && !move.leavesEmpty(field))
            stated.append({field, {value}});
    };
    state(names.payee, operation.beneficiaryName);
    state(names.description, operation.operationDescription);
    return move.likeness(stated);
}

} // namespace

PendingApprovalOperationsService::PendingApprovalOperationsService()
    : Service({.path = QStringLiteral("operations/signed"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<PendingOperationResponse>()})
{
}

OutcomeResolution PendingApprovalOperationsService::resolution(const QStringList &operationIds, const QString &stem,
                                                               Shows shows)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(stem);
    resolution.load = [](const OutcomeResolution::Sending &) {
        return std::make_shared<PendingApprovalOperationsService>();
    };
    // The identifiers and shows are captured by value, as the check runs once the list has loaded,
    // after this function has returned.
    resolution.isDone = [operationIds, shows](const QVariant &loaded, const OutcomeResolution::Sending &) {
        const auto reply = std::dynamic_pointer_cast<PendingOperationResponse>(loaded.value<WrapperPtr>());
        if (!reply)
            return false;
        // One operation that shows the change is enough. When signing A and B, with A listed
        // unsigned and B gone, shows gives false for A and true for B's null, so the change is
        // done. Without identifiers the result is false.
        return std::any_of(operationIds.cbegin(), operationIds.cend(), [&reply, shows](const QString &id) {
            const auto held = std::find_if(reply->list.cbegin(), reply->list.cend(),
                                           [&id](const auto &operation) { return operation->operationId == id; });
            return shows(held != reply->list.cend() ? held->get() : nullptr);
        });
    };
    return resolution;
}

OutcomeResolution PendingApprovalOperationsService::awaitingSignatures(const QString &operationType,
                                                                       const QString &stem, const StatedNames &names)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(stem, true);
    resolution.notDoneKey.clear();
    resolution.load = [](const OutcomeResolution::Sending &) {
        return std::make_shared<PendingApprovalOperationsService>();
    };
    resolution.isDone = [operationType, names](const QVariant &loaded,
                                               const OutcomeResolution::Sending &sent) -> std::optional<bool> {
        const auto reply = ResultModels::modelOf<PendingOperationResponse>(loaded);
        // An unreadable list gives no answer at all here, whereas resolution() counts it as not
        // done.
        if (!reply)
            return std::nullopt;
        QList<QDateTime> same;
        QList<QDateTime> mayBe;
        for (const std::shared_ptr<PendingOperationWrapper> &operation : std::as_const(reply->list)) {
            const ChangeIdentity::Likeness likeness = likenessOf(*operation, sent.identity, names);
            if (likeness == ChangeIdentity::Other)
                continue;
            // An operation with the same account and amount but another type goes to mayBe: it is
            // no proof of the move, yet dropping it would hide a doubt.
            const bool itsOwn = likeness == ChangeIdentity::Same && operation->operationType == operationType;
            (itsOwn ? same : mayBe).append(operation->creationDate);
        }
        return OutcomeResolution::madeSince(same, mayBe, sent);
    };
    return resolution;
}
