#include "client/models/payments/PaymentsHistoryResponse.h"

#include "client/models/payments/PaymentHistoryItem.h"

void PaymentsHistoryResponse::parseObject(const QJsonObject &object)
{
    payments = listOrObject<PaymentHistoryItem>(object, QStringLiteral("payments"));
    more = boolean(object, QStringLiteral("hasMore"));
}
