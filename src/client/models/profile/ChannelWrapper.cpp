/*
 * Reads a channel's identity, its active flag and its last change, which stays text. Wrappers that
 * nest a channel reach this code through parse with ChannelWrapper as the type.
 */
#include "client/models/profile/ChannelWrapper.h"

void ChannelWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ChannelWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ChannelWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    channelDescription = text(object, QStringLiteral("description"));
    active = boolean(object, QStringLiteral("active"));
    lastChangeDate = text(object, QStringLiteral("lastChangeDate"));
}
