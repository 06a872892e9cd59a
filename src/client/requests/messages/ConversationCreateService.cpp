#include "client/requests/messages/ConversationCreateService.h"

#include "client/models/messages/ConversationTypeWrapper.h"
#include "client/models/messages/ConversationWrapper.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/requests/messages/ConversationsService.h"

namespace {

// A conversation is the same by its subject and its type, as the bank's conversations show one (a type either side
// leaves out is not compared). Its first message is not listed there.
ChangeIdentity conversationIdentity(const QString &subject, const QString &typeId)
{
    return ChangeIdentity().stated(QStringLiteral("subject"), subject).text(QStringLiteral("type"), typeId);
}

// Done when the bank's conversations hold one like it made since it was sent. One like it made a little earlier may
// be an earlier one: nothing tells them apart, and the answer is that it could not be confirmed.
OutcomeResolution conversationResolution(const ChangeIdentity &conversation)
{
    return OutcomeResolution::creation<ConversationsService, ConversationWrapper>(
        QStringLiteral("Conversation.Create"), [conversation](const ConversationWrapper &held) {
            return conversation.agrees(QStringLiteral("subject"), held.subject)
                && conversation.agrees(QStringLiteral("type"),
                                       held.conversationType ? held.conversationType->identifier : QString());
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
               .resolution = conversationResolution(conversationIdentity(subject, typeId)),
               .identity = conversationIdentity(subject, typeId),
               .changeName = QStringLiteral("Conversation")})
{
    setBodyField(QStringLiteral("subject"), subject);
    setBodyField(QStringLiteral("typeId"), typeId);
    setBodyField(QStringLiteral("status"), status);
    QVariantMap body;
    if (message && !message->text.isEmpty())
        body.insert(QStringLiteral("text"), message->text);
    setBodyField(QStringLiteral("message"), body);
}
