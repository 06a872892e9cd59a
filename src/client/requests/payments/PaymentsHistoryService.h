#pragma once

#include "client/core/Service.h"

// One page of the customer's payments history, filtered by what is given: a null text leaves its field out,
// and page number 0 leaves "pageNumber" out (the server's first page).
class PaymentsHistoryService : public Service
{
public:
    PaymentsHistoryService(const QString &channelId, const QString &status, const QString &pageSize, int pageNumber,
                           const QString &beginDate, const QString &endDate, const QString &description);
};
