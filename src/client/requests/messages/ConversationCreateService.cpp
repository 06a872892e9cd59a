#include "client/requests/messages/ConversationCreateService.h"

#include "client/models/messages/ConversationTypeWrapper.h"
#include "client/models/messages/ConversationWrapper.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/requests/messages/ConversationsService.h"

namespace {

using ConversationField = ConversationCreateService::IdentityField;

// A conversation is the same by its subject and its type, as the bank's conversations show one. Its first message
// is not listed there.
ChangeIdentity conversationIdentity(const QString &subject, const QString &typeId)
{
    return ChangeIdentity().text(ConversationField::subject, subject).text(ConversationField::type, typeId);
}

// A conversation listed without a type, or with one where none was sent (the bank gives one of its own), may be it.
ChangeIdentity::Likeness conversationLikeness(const ConversationWrapper &held, const ChangeIdentity &conversation)
{
    QList<ChangeIdentity::Stated> stated{{ConversationField::subject, {held.subject}}};
    if (held.conversationType && !conversation.leavesEmpty(ConversationField::type))
        stated.append({ConversationField::type, {held.conversationType->identifier}});
    return conversation.likeness(stated);
}

// Done when the bank's conversations hold one like it made since it was sent. One like it made a little earlier may
// be an earlier one: nothing tells them apart, and the answer is that it could not be confirmed.
OutcomeResolution conversationResolution()
{
    return OutcomeResolution::creation<ConversationsService, ConversationWrapper>(QStringLiteral("Conversation.Create"),
                                                                                  conversationLikeness);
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
               .resolution = conversationResolution(),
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
