/*
 * Reads one message and its list of attachments, using the same key list for both input forms.
 */
#include "client/models/messages/MessageWrapper.h"

#include "client/models/messages/MessageAttachmentWrapper.h"

void MessageWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void MessageWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void MessageWrapper::read(const Object &object)
{
    // The class has a QString member named text, which hides the inherited function, so the
    // BaseWrapper prefix is required in these calls.
    messageId = BaseWrapper::text(object, QStringLiteral("id"));
    conversationId = BaseWrapper::text(object, QStringLiteral("conversation"));
    sender = BaseWrapper::text(object, QStringLiteral("sender"));
    direction = BaseWrapper::text(object, QStringLiteral("direction"));
    text = BaseWrapper::text(object, QStringLiteral("text"));
    creationDate = date(object, QStringLiteral("creationDate"));
    attachments = parseArray<MessageAttachmentWrapper>(object.value(QStringLiteral("attachments")));
}
