#include "client/requests/messages/ConversationCreateService.h"

#include "client/models/messages/ConversationWrapper.h"
#include "client/models/messages/MessageWrapper.h"

ConversationCreateService::ConversationCreateService(const QString &subject, const QString &typeId,
                                                     const QString &status,
                                                     const std::shared_ptr<MessageWrapper> &message)
    : Service({.method = POST,
               .path = QStringLiteral("conversations"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<ConversationWrapper>(),
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.Message.Msg"),
               .fieldLabels = {{QStringLiteral("subject"), QStringLiteral("NEW_CONVERSATION_SUBJECT")},
                               {QStringLiteral("text"), QStringLiteral("MESSAGE_TEXT")}}})
{
    setBodyField(QStringLiteral("subject"), subject);
    setBodyField(QStringLiteral("typeId"), typeId);
    setBodyField(QStringLiteral("status"), status);
    QVariantMap body;
    if (message && !message->text.isEmpty())
        body.insert(QStringLiteral("text"), message->text);
    setBodyField(QStringLiteral("message"), body);
}
