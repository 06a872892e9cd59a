/*
 * Loads one message by both identifiers, the conversation's first: "7" and "3" give
 * conversations/7/messages/3. Both are QStrings, so swapped arguments would still compile.
 */
#include "client/requests/messages/ConversationMessageDetailService.h"

#include "client/models/messages/MessageWrapper.h"

ConversationMessageDetailService::ConversationMessageDetailService(const QString &conversationId,
                                                                   const QString &messageId)
    : Service({.path = path(u"conversations/%1/messages/%2", conversationId, messageId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<MessageWrapper>()})
{
}
