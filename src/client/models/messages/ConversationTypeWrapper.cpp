#include "client/models/messages/ConversationTypeWrapper.h"

void ConversationTypeWrapper::parseObject(const QJsonObject &object)
{
    conversationTypeDescription = text(object, QStringLiteral("description"));
    identifier = text(object, QStringLiteral("id"));
}
