#pragma once

#include "client/core/Service.h"

// One payment of the history, as a PaymentOperationResultWrapper.
class PaymentHistoryDetailService : public Service
{
public:
    explicit PaymentHistoryDetailService(const QString &paymentId);
};
