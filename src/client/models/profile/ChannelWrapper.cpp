#include "client/models/profile/ChannelWrapper.h"

void ChannelWrapper::parseObject(const QJsonObject &object)
{
    identifier = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    channelDescription = text(object, QStringLiteral("description"));
    active = boolean(object, QStringLiteral("active"));
    lastChangeDate = text(object, QStringLiteral("lastChangeDate"));
}
