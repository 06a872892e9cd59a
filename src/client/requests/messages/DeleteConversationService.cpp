/*
 * Deletes the one conversation named in the path; a repeat leaves it just as deleted.
 */
#include "client/requests/messages/DeleteConversationService.h"

DeleteConversationService::DeleteConversationService(const QString &conversationId)
    : Service(
        {.method = DELETE, .path = path(u"conversations/%1", conversationId), .token = true, .repeatHarmless = true})
{
}
