/*
 * Asks for one page of transfers, filtered by query fields, and reads the list from "transfers"
 * inside "data".
 */
#include "client/requests/transfers/TransferListService.h"

#include "client/models/transfers/TransferWrapper.h"

TransferListService::TransferListService(const QString &accountId, qint64 operationType, const QString &pageSize,
                                         qint64 pageNumber, const QString &beginDate, const QString &endDate,
                                         const QString &channel)
    : Service({.path = QStringLiteral("transfers"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data.transfers"),
               .model = modelClass<TransferWrapper>()})
{
    setQueryField(QStringLiteral("accountId"), accountId);
    // NonEmpty leaves out a 0. The check of a lost transfer passes 0, "50", 0 and a null channel,
    // so only the account, the dates given and the page size are sent.
    setQueryField(QStringLiteral("operationType"), operationType, NonEmpty);
    setQueryField(QStringLiteral("beginDate"), beginDate);
    setQueryField(QStringLiteral("endDate"), endDate);
    setQueryField(QStringLiteral("pageSize"), pageSize);
    setQueryField(QStringLiteral("pageNumber"), pageNumber, NonEmpty);
    setQueryField(QStringLiteral("channel"), channel);
}
