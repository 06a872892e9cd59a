#pragma once

#include "client/core/BaseWrapper.h"

class PaymentHistoryItem;

// One page of the payments history.
class PaymentsHistoryResponse : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QList<std::shared_ptr<PaymentHistoryItem>> payments;
    bool more = false; // whether a further page exists

private:
    template <class Object>
    void read(const Object &object);
};
