/*
 * Searches the payments history, with the filters as query fields and "data" read as one
 * PaymentsHistoryResponse. PerformPaymentService also loads it to learn whether a payment was
 * made, giving just a page size of 20 and a begin date.
 */
#include "client/requests/payments/PaymentsHistoryService.h"

#include "client/models/payments/PaymentsHistoryResponse.h"

PaymentsHistoryService::PaymentsHistoryService(const QString &channelId, const QString &status, const QString &pageSize,
                                               int pageNumber, const QString &beginDate, const QString &endDate,
                                               const QString &description)
    : Service({.path = QStringLiteral("payments/search"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<PaymentsHistoryResponse>()})
{
    setQueryField(QStringLiteral("channelId"), channelId);
    setQueryField(QStringLiteral("status"), status);
    setQueryField(QStringLiteral("beginDate"), beginDate);
    setQueryField(QStringLiteral("endDate"), endDate);
    setQueryField(QStringLiteral("pageSize"), pageSize);
    // A number has no null to mean "not given", so NonEmpty makes 0 leave the field out.
    setQueryField(QStringLiteral("pageNumber"), pageNumber, NonEmpty);
    setQueryField(QStringLiteral("description"), description);
}
