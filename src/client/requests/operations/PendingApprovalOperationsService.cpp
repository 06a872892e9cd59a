#include "client/requests/operations/PendingApprovalOperationsService.h"

#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"

#include <algorithm>

namespace {

// Whether the listed operation may be the move: a text the move does not give (the bank may make one up) is not
// compared.
bool isLike(const PendingOperationWrapper &operation, const PendingApprovalOperationsService::Move &move)
{
    const auto differs = [](const QString &stated, const QString &given) {
        return !given.isEmpty() && OutcomeResolution::statesOther(stated, given);
    };
    return operation.sourceAccountId == move.sourceAccountId
        && Decimal::strictFromString(operation.amount) == move.amount && !differs(operation.beneficiaryName, move.payee)
        && !differs(operation.operationDescription, move.description);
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
    resolution.isDone = [operationIds, shows](const QVariant &loaded, const OutcomeResolution::Sending &) {
        const auto reply = std::dynamic_pointer_cast<PendingOperationResponse>(loaded.value<WrapperPtr>());
        if (!reply)
            return false;
        return std::any_of(operationIds.cbegin(), operationIds.cend(), [&reply, shows](const QString &id) {
            const auto held = std::find_if(reply->list.cbegin(), reply->list.cend(),
                                           [&id](const auto &operation) { return operation->operationId == id; });
            return shows(held != reply->list.cend() ? held->get() : nullptr);
        });
    };
    return resolution;
}

OutcomeResolution PendingApprovalOperationsService::awaitingSignatures(const Move &move, const QString &stem)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(stem, true);
    resolution.notDoneKey.clear();
    resolution.load = [](const OutcomeResolution::Sending &) {
        return std::make_shared<PendingApprovalOperationsService>();
    };
    resolution.isDone = [move](const QVariant &loaded, const OutcomeResolution::Sending &sent) -> std::optional<bool> {
        const auto reply = ResultModels::modelOf<PendingOperationResponse>(loaded);
        if (!reply)
            return std::nullopt;
        QList<QDateTime> ofItsType;
        QList<QDateTime> ofAnother;
        for (const std::shared_ptr<PendingOperationWrapper> &operation : std::as_const(reply->list)) {
            if (isLike(*operation, move))
                (operation->operationType == move.operationType ? ofItsType : ofAnother)
                    .append(operation->creationDate);
        }
        const std::optional<bool> made = OutcomeResolution::madeSince(ofItsType, sent);
        if (made != false)
            return made;
        return OutcomeResolution::madeSince(ofAnother, sent) == false ? made : std::nullopt;
    };
    return resolution;
}
