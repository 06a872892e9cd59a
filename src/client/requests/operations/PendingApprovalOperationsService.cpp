#include "client/requests/operations/PendingApprovalOperationsService.h"

#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"

#include <algorithm>

namespace {

// Whether the listed operation may be the move: the texts the move declares are compared, the rest are not the
// move's (the bank may make one up).
bool isLike(const PendingOperationWrapper &operation, const ChangeIdentity &move)
{
    const auto agrees = [&move](const QString &field, const QString &stated) {
        return !move.declares(field) || move.agrees(field, stated);
    };
    return move.agrees(QStringLiteral("account"), operation.sourceAccountId)
        && move.agrees(QStringLiteral("amount"), operation.amount)
        && agrees(QStringLiteral("payee"), operation.beneficiaryName)
        && agrees(QStringLiteral("description"), operation.operationDescription);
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

OutcomeResolution PendingApprovalOperationsService::awaitingSignatures(const ChangeIdentity &move,
                                                                       const QString &operationType,
                                                                       const QString &stem)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(stem, true);
    resolution.notDoneKey.clear();
    resolution.load = [](const OutcomeResolution::Sending &) {
        return std::make_shared<PendingApprovalOperationsService>();
    };
    resolution.isDone = [move, operationType](const QVariant &loaded,
                                              const OutcomeResolution::Sending &sent) -> std::optional<bool> {
        const auto reply = ResultModels::modelOf<PendingOperationResponse>(loaded);
        if (!reply)
            return std::nullopt;
        QList<QDateTime> ofItsType;
        QList<QDateTime> ofAnother;
        for (const std::shared_ptr<PendingOperationWrapper> &operation : std::as_const(reply->list)) {
            if (isLike(*operation, move))
                (operation->operationType == operationType ? ofItsType : ofAnother).append(operation->creationDate);
        }
        const std::optional<bool> made = OutcomeResolution::madeSince(ofItsType, sent);
        if (made != false)
            return made;
        return OutcomeResolution::madeSince(ofAnother, sent) == false ? made : std::nullopt;
    };
    // The newest like it of its type: the one whose signatures the screen names.
    resolution.found = [move, operationType](const QVariant &loaded, const OutcomeResolution::Sending &) {
        const auto reply = ResultModels::modelOf<PendingOperationResponse>(loaded);
        if (!reply)
            return QVariant();
        std::shared_ptr<PendingOperationWrapper> newest;
        for (const std::shared_ptr<PendingOperationWrapper> &operation : std::as_const(reply->list)) {
            if (isLike(*operation, move) && operation->operationType == operationType
                && (!newest || operation->creationDate > newest->creationDate))
                newest = operation;
        }
        return QVariant::fromValue<WrapperPtr>(newest);
    };
    return resolution;
}
