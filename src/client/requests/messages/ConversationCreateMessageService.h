#pragma once

#include "client/core/Service.h"

// Adds a message to a conversation; answers the new MessageWrapper. The attachments go only when there are
// some; the direction is not sent, as the server takes it from who sends the message.
class ConversationCreateMessageService : public Service
{
public:
    ConversationCreateMessageService(const QString &conversationId, const QString &messageText,
                                     const QString &direction, const QVariantList &attachments);
};
