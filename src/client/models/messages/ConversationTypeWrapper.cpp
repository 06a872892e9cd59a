/*
 * Reads a conversation type's description and identifier, both as text, from either input form.
 */
#include "client/models/messages/ConversationTypeWrapper.h"

void ConversationTypeWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ConversationTypeWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ConversationTypeWrapper::read(const Object &object)
{
    conversationTypeDescription = text(object, QStringLiteral("description"));
    identifier = text(object, QStringLiteral("id"));
}
