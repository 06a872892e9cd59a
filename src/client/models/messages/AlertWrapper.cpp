#include "client/models/messages/AlertWrapper.h"

#include "client/models/profile/ChannelWrapper.h"

void AlertWrapper::parseObject(const QJsonObject &object)
{
    alertDescription = text(object, QStringLiteral("message"));
    alertDeliveredStatus = text(object, QStringLiteral("alertDeliveredStatus"));
    channel = parse<ChannelWrapper>(object.value(QStringLiteral("channel")));
    alertType = text(object, QStringLiteral("alertType"));
    identifer = text(object, QStringLiteral("id"));
}
