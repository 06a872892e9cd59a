/*
 * Deletes several conversations with one request, flagged as harmless to repeat since deleted
 * conversations stay deleted.
 */
#include "client/requests/messages/ClearConversationsService.h"

ClearConversationsService::ClearConversationsService(const QStringList &conversationIds)
    : Service({.method = DELETE, .path = QStringLiteral("conversations"), .token = true, .repeatHarmless = true})
{
    setQueryField(QStringLiteral("id"), conversationIds, Required);
}
