#pragma once

#include "client/core/BaseWrapper.h"

class MessageAttachmentWrapper;

// One message of a conversation.
class MessageWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString messageId;
    QString conversationId; // "conversation"
    QString sender;
    QString direction; // "2" is the customer's own message; other values are the server's
    QString text;
    QDateTime creationDate;
    QList<std::shared_ptr<MessageAttachmentWrapper>> attachments;

private:
    template <class Object>
    void read(const Object &object);
};
