/*
 * Reads an alert with its nested channel, and counts the unread ones in a list from the status
 * text.
 */
#include "client/models/messages/AlertWrapper.h"

#include "client/models/profile/ChannelWrapper.h"

#include <algorithm>

void AlertWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void AlertWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void AlertWrapper::read(const Object &object)
{
    alertDescription = text(object, QStringLiteral("message"));
    alertDeliveredStatus = text(object, QStringLiteral("alertDeliveredStatus"));
    channel = parse<ChannelWrapper>(object.value(QStringLiteral("channel")));
    alertType = text(object, QStringLiteral("alertType"));
    identifer = text(object, QStringLiteral("id"));
    status = text(object, QStringLiteral("status"));
}

bool AlertWrapper::isUnread() const
{
    // The match is exact and case-sensitive: "NOT_READ", "read" and an empty status all count as
    // unread.
    return status != u"READ";
}

qint64 AlertWrapper::unreadCount(const QList<std::shared_ptr<AlertWrapper>> &alerts)
{
    // Null entries are skipped, so a list of null, "READ" and "NOT_READ" gives 1.
    return std::count_if(alerts.cbegin(), alerts.cend(), [](const auto &alert) { return alert && alert->isUnread(); });
}
