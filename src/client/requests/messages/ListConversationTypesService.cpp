/*
 * Loads the conversation types from data. The typeId that ConversationCreateService sends is
 * compared there with such a type's identifier.
 */
#include "client/requests/messages/ListConversationTypesService.h"

#include "client/models/messages/ConversationTypeWrapper.h"

ListConversationTypesService::ListConversationTypesService()
    : Service({.path = QStringLiteral("conversations/types"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<ConversationTypeWrapper>()})
{
}
