#pragma once

#include "client/core/BaseWrapper.h"

class ChannelWrapper;

// One alert of the customer, listed by the alerts screen and counted by the home screen.
class AlertWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString alertDescription; // "message"
    QString alertDeliveredStatus;
    std::shared_ptr<ChannelWrapper> channel;
    QString alertType;
    QString identifer; // spelt so on purpose: the screens use this name
    QString status;    // "READ" or "NOT_READ"

    // Not known to be read: an alert without a status counts as new.
    bool isUnread() const;
    static qint64 unreadCount(const QList<std::shared_ptr<AlertWrapper>> &alerts);

private:
    template <class Object>
    void read(const Object &object);
};
