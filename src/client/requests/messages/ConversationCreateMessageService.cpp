#include "client/requests/messages/ConversationCreateMessageService.h"

#include "client/core/ResultModels.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/requests/messages/ConversationMessagesService.h"

namespace {

// A message is the same by its conversation and its words.
ChangeIdentity messageIdentity(const QString &conversationId, const QString &text)
{
    return ChangeIdentity()
        .identifier(QStringLiteral("conversation"), conversationId)
        .stated(QStringLiteral("text"), text);
}

// Done when the conversation holds a message of its words that the screen did not hold before the send.
OutcomeResolution messageResolution(const QString &conversationId, const ChangeIdentity &message,
                                    const QStringList &knownMessageIds)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Message.Send"));
    resolution.load = [conversationId](const OutcomeResolution::Sending &) {
        return std::make_shared<ConversationMessagesService>(conversationId);
    };
    resolution.isDone = [message, knownMessageIds](const QVariant &loaded, const OutcomeResolution::Sending &) {
        const auto messages = ResultModels::listOf<MessageWrapper>(loaded);
        return std::any_of(messages.cbegin(), messages.cend(), [&](const auto &held) {
            return message.agrees(QStringLiteral("text"), held->text) && !knownMessageIds.contains(held->messageId);
        });
    };
    return resolution;
}

} // namespace

ConversationCreateMessageService::ConversationCreateMessageService(const QString &conversationId,
                                                                   const QString &messageText, const QString &,
                                                                   const QVariantList &attachments,
                                                                   const QStringList &knownMessageIds)
    : Service(
        {.method = POST,
         .path = path(u"conversations/%1/messages", conversationId),
         .token = true,
         .encoder = Json,
         .keyPath = QStringLiteral("data"),
         .model = modelClass<MessageWrapper>(),
         .unsafeToRepeat = true,
         .fieldLabels = {{QStringLiteral("text"), QStringLiteral("MESSAGE_TEXT")}},
         .resolution = messageResolution(conversationId, messageIdentity(conversationId, messageText), knownMessageIds),
         .identity = messageIdentity(conversationId, messageText),
         .changeName = QStringLiteral("Message")})
{
    setBodyField(QStringLiteral("text"), messageText);
    setBodyField(QStringLiteral("attachments"), attachments, NonEmpty);
}
