/*
 * Changes the status of one conversation and reads data as a ConversationWrapper. The second
 * argument is unnamed and unused, so passing another type has no effect. Setting the same status
 * twice ends in the same state, which fits repeatHarmless.
 */
#include "client/requests/messages/ConversationEditService.h"

#include "client/models/messages/ConversationWrapper.h"

ConversationEditService::ConversationEditService(const QString &conversationId, const QString &, const QString &status)
    : Service({.method = PUT,
               .path = path(u"conversations/%1", conversationId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<ConversationWrapper>(),
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("status"), status);
}
