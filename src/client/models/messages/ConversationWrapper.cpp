/*
 * Reads a conversation's summary: its type as a nested object, its dates, and the rest as text or
 * a flag. The messages list is left untouched, so parsing alone does not load the conversation's
 * content.
 */
#include "client/models/messages/ConversationWrapper.h"

#include "client/models/messages/ConversationTypeWrapper.h"

void ConversationWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ConversationWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ConversationWrapper::read(const Object &object)
{
    conversationId = text(object, QStringLiteral("id"));
    conversationType = parse<ConversationTypeWrapper>(object.value(QStringLiteral("conversationType")));
    sender = text(object, QStringLiteral("sender"));
    subject = text(object, QStringLiteral("subject"));
    origin = text(object, QStringLiteral("origin"));
    status = text(object, QStringLiteral("status"));
    hasAttachments = boolean(object, QStringLiteral("hasAttachments"));
    managerName = text(object, QStringLiteral("managerName"));
    // Converting the unread counts to integers here would lose the difference between an absent
    // count and "0", which the list relies on.
    customerUnreadMessages = text(object, QStringLiteral("customerUnreadMessages"));
    managerUnreadMessages = text(object, QStringLiteral("managerUnreadMessages"));
    creationDate = date(object, QStringLiteral("creationDate"));
    lastChangeDate = date(object, QStringLiteral("lastChangeDate"));
}
