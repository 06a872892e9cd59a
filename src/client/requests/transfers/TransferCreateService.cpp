#include "client/requests/transfers/TransferCreateService.h"

#include "client/models/transfers/TransferWrapper.h"

TransferCreateService::TransferCreateService(const Transfer &transfer)
    : Service({.method = POST,
               .path = QStringLiteral("transfers"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<TransferWrapper>(),
               .unsafeToRepeat = true,
               .outcomeUnknownKey =
                   transfer.scheduled ? QStringLiteral("Error.OutcomeUnknown.ScheduledTransfer.Msg") : QString(),
               .fieldLabels = {{QStringLiteral("description"), QStringLiteral("TRANSFER_DESCRIPTION")},
                               {QStringLiteral("beneficiaryName"), QStringLiteral("BENE_NAME")}}})
{
    setBodyField(QStringLiteral("type"), transfer.type, Always);
    setBodyField(QStringLiteral("originAccount"), transfer.originAccount);
    setBodyField(QStringLiteral("genericDestination"), transfer.genericDestination, NonEmpty);
    setBodyField(QStringLiteral("description"), transfer.description);
    setBodyField(QStringLiteral("currency"), transfer.currency);
    setBodyField(QStringLiteral("amount"), transfer.amount);
    setBodyField(QStringLiteral("addressLine1"), transfer.address);
    setBodyField(QStringLiteral("motive"), transfer.motive);
    setBodyField(QStringLiteral("category"), transfer.category);
    setBodyField(QStringLiteral("descriptionDestination"), transfer.descriptionDestination);
    setBodyField(QStringLiteral("beginDate"), transfer.beginDate);
    setBodyField(QStringLiteral("beneficiaryName"), transfer.beneficiaryName, NonEmpty);
    setBodyField(QStringLiteral("mobileNumber"), transfer.mobile, NonEmpty);
    setBodyField(QStringLiteral("scheduleMold"), QStringLiteral("2"), Always);
    setBodyField(QStringLiteral("scheduleStatus"), QStringLiteral("1"), Always);
    setBodyField(QStringLiteral("schedulePeriod"), QStringLiteral("1"), Always);
}
