#pragma once

#include "client/core/BaseWrapper.h"

class ChannelWrapper;

// One alert of the customer, listed by the alerts screen and counted by the home screen.
class AlertWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;

    QString alertDescription; // "message"
    QString alertDeliveredStatus;
    std::shared_ptr<ChannelWrapper> channel;
    QString alertType;
    QString identifer; // spelt so on purpose: the screens use this name
};
