#include "client/requests/messages/ConversationCreateService.h"

#include "client/models/messages/ConversationTypeWrapper.h"
#include "client/models/messages/ConversationWrapper.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/requests/messages/ConversationsService.h"

namespace {

// Done when the bank's conversations hold one of this subject (the bank keeps it without its outer blanks) made
// since it was sent; one of another type is another conversation. One of the subject made a little earlier may be
// an earlier one: nothing tells them apart, and the answer is that it could not be confirmed.
OutcomeResolution conversationResolution(const QString &subject, const QString &typeId)
{
    return OutcomeResolution::creation<ConversationsService, ConversationWrapper>(
        QStringLiteral("Conversation.Create"), [subject = subject.trimmed(), typeId](const ConversationWrapper &held) {
            const QString heldType = held.conversationType ? held.conversationType->identifier : QString();
            return held.subject.trimmed() == subject && (typeId.isEmpty() || heldType.isEmpty() || heldType == typeId);
        });
}

} // namespace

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
               .fieldLabels = {{QStringLiteral("subject"), QStringLiteral("NEW_CONVERSATION_SUBJECT")},
                               {QStringLiteral("text"), QStringLiteral("MESSAGE_TEXT")}},
               .resolution = conversationResolution(subject, typeId)})
{
    setBodyField(QStringLiteral("subject"), subject);
    setBodyField(QStringLiteral("typeId"), typeId);
    setBodyField(QStringLiteral("status"), status);
    QVariantMap body;
    if (message && !message->text.isEmpty())
        body.insert(QStringLiteral("text"), message->text);
    setBodyField(QStringLiteral("message"), body);
}
