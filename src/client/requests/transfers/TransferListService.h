#pragma once

#include "client/core/Service.h"

// A page of the customer's transfers, a list of TransferWrapper. Null texts, and an operation type or page
// number of 0, are left out.
class TransferListService : public Service
{
public:
    TransferListService(const QString &accountId, qint64 operationType, const QString &pageSize, qint64 pageNumber,
                        const QString &beginDate, const QString &endDate, const QString &channel);
};
