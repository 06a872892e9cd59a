/*
 * Reads one page of the history: the list of payments, each parsed as a PaymentHistoryItem, and
 * the flag that tells the caller whether to ask for more.
 */
#include "client/models/payments/PaymentsHistoryResponse.h"

#include "client/models/payments/PaymentHistoryItem.h"

void PaymentsHistoryResponse::parseObject(const QJsonObject &object)
{
    read(object);
}

void PaymentsHistoryResponse::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void PaymentsHistoryResponse::read(const Object &object)
{
    payments = listOrObject<PaymentHistoryItem>(object, QStringLiteral("payments"));
    more = boolean(object, QStringLiteral("hasMore"));
}
