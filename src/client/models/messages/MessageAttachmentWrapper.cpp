/*
 * Reads an attachment's identifier, name and URL; the file's content is not loaded here.
 */
#include "client/models/messages/MessageAttachmentWrapper.h"

void MessageAttachmentWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void MessageAttachmentWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void MessageAttachmentWrapper::read(const Object &object)
{
    attachmentId = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    url = text(object, QStringLiteral("url"));
}
