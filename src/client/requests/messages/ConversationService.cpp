/*
 * Loads one conversation from data, on the same path that ConversationEditService uses with PUT
 * and DeleteConversationService with DELETE.
 */
#include "client/requests/messages/ConversationService.h"

#include "client/models/messages/ConversationWrapper.h"

ConversationService::ConversationService(const QString &conversationId)
    : Service({.path = path(u"conversations/%1", conversationId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<ConversationWrapper>()})
{
}
