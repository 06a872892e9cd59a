#include "client/models/messages/MessageAttachmentWrapper.h"

void MessageAttachmentWrapper::parseObject(const QJsonObject &object)
{
    attachmentId = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    url = text(object, QStringLiteral("url"));
}
