/*
 * Asks for the count of unread messages, with a key path but no model.
 */
#include "client/requests/messages/ConversationUnreadMessagesService.h"

ConversationUnreadMessagesService::ConversationUnreadMessagesService()
    : Service({.path = QStringLiteral("conversations/unread/count"), .token = true, .keyPath = QStringLiteral("data")})
{
}
