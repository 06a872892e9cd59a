/*
 * Loads a conversation's messages from data. ConversationCreateMessageService also uses this
 * request to check whether a message with a lost answer was made.
 */
#include "client/requests/messages/ConversationMessagesService.h"

#include "client/models/messages/MessageWrapper.h"

ConversationMessagesService::ConversationMessagesService(const QString &conversationId)
    : Service({.path = path(u"conversations/%1/messages", conversationId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<MessageWrapper>()})
{
}
