#pragma once

#include "client/core/Service.h"

#include <QStringList>

// Adds a message to a conversation; answers the new MessageWrapper. The attachments go only when there are
// some; the direction is not sent, as the server takes it from who sends the message. The conversation's
// messages known before the send (their identifiers) tell a lost answer: a message of this text among the
// conversation's messages that is not one of them is this one.
class ConversationCreateMessageService : public Service
{
public:
    ConversationCreateMessageService(const QString &conversationId, const QString &messageText,
                                     const QString &direction, const QVariantList &attachments,
                                     const QStringList &knownMessageIds = {});
};
