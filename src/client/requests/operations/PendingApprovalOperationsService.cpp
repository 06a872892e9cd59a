#include "client/requests/operations/PendingApprovalOperationsService.h"

#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"

#include <algorithm>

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
    resolution.load = [] { return std::make_shared<PendingApprovalOperationsService>(); };
    resolution.isDone = [operationIds, shows](const QVariant &loaded) {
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
