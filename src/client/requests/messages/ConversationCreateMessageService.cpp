#include "client/requests/messages/ConversationCreateMessageService.h"

#include "client/models/messages/MessageWrapper.h"

ConversationCreateMessageService::ConversationCreateMessageService(const QString &conversationId,
                                                                   const QString &messageText, const QString &,
                                                                   const QVariantList &attachments)
    : Service({.method = POST,
               .path = path(u"conversations/%1/messages", conversationId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<MessageWrapper>(),
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.Message.Msg"),
               .fieldLabels = {{QStringLiteral("text"), QStringLiteral("MESSAGE_TEXT")}}})
{
    setBodyField(QStringLiteral("text"), messageText);
    setBodyField(QStringLiteral("attachments"), attachments, NonEmpty);
}
