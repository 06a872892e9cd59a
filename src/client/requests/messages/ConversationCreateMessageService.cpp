/*
 * Sends a message and equips the request to find out, when its answer is lost, whether the message
 * was made. The constructor hands Service an identity, built from the conversation and the text,
 * and a resolution that loads the conversation's messages again and compares them with that
 * identity. The known identifiers must be collected before the send; otherwise older messages with
 * the same words count as new.
 */
#include "client/requests/messages/ConversationCreateMessageService.h"

#include "client/core/ResultModels.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/requests/messages/ConversationMessagesService.h"

namespace {

// A message is the same by its conversation and its words.
ChangeIdentity messageIdentity(const QString &conversationId, const QString &text)
{
    // The name "text" must stay the one that isDone passes to agrees(), which compares a held
    // message's words under it.
    return ChangeIdentity()
        .identifier(QStringLiteral("conversation"), conversationId)
        .text(QStringLiteral("text"), text);
}

// Done when the conversation holds a message of its words that the screen did not hold before the send, beyond
// those the customer's later identical sends are known to have made; while one of those is unknown, nobody can
// tell.
OutcomeResolution messageResolution(const QString &conversationId, const QStringList &knownMessageIds)
{
    // The lambdas set below capture by value, as they outlive this function's arguments inside the
    // returned resolution.
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Message.Send"), true);
    resolution.load = [conversationId](const OutcomeResolution::Sending &) {
        return std::make_shared<ConversationMessagesService>(conversationId);
    };
    resolution.isDone = [knownMessageIds](const QVariant &loaded,
                                          const OutcomeResolution::Sending &sent) -> std::optional<bool> {
        // Later identical sends fall into this count too, as their identifiers were not known
        // before this send either.
        const auto messages = ResultModels::listOf<MessageWrapper>(loaded);
        const auto since = std::count_if(messages.cbegin(), messages.cend(), [&](const auto &held) {
            return sent.identity.agrees(QStringLiteral("text"), held->text)
                && !knownMessageIds.contains(held->messageId);
        });
        // With one later send known as made, since = 2 leaves one message for this send, while
        // since = 1 leaves none and gives false. If another later send is unknown, since = 2 may
        // be due to that one, so the answer is nullopt. A false needs no such care: an unknown
        // send could only raise the count.
        const bool made = since > sent.laterMade;
        if (made && sent.laterUnknown)
            return std::nullopt;
        return made;
    };
    return resolution;
}

} // namespace

ConversationCreateMessageService::ConversationCreateMessageService(const QString &conversationId,
                                                                   const QString &messageText, const QString &,
                                                                   const QVariantList &attachments,
                                                                   const QStringList &knownMessageIds)
    : Service({.method = POST,
               .path = path(u"conversations/%1/messages", conversationId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<MessageWrapper>(),
               .unsafeToRepeat = true,
               .fieldLabels = {{QStringLiteral("text"), QStringLiteral("MESSAGE_TEXT")}},
               .resolution = messageResolution(conversationId, knownMessageIds),
               .identity = messageIdentity(conversationId, messageText),
               .changeName = QStringLiteral("Message")})
{
    setBodyField(QStringLiteral("text"), messageText);
    setBodyField(QStringLiteral("attachments"), attachments, NonEmpty);
}
