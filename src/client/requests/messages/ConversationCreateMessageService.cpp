#include "client/requests/messages/ConversationCreateMessageService.h"

#include "client/core/ResultModels.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/requests/messages/ConversationMessagesService.h"

namespace {

OutcomeResolution messageResolution(const QString &conversationId, const QString &text,
                                    const QStringList &knownMessageIds)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Message.Send"));
    resolution.load = [conversationId](const OutcomeResolution::Sending &) {
        return std::make_shared<ConversationMessagesService>(conversationId);
    };
    resolution.isDone = [text, knownMessageIds](const QVariant &loaded, const OutcomeResolution::Sending &) {
        const auto messages = ResultModels::listOf<MessageWrapper>(loaded);
        return std::any_of(messages.cbegin(), messages.cend(), [&](const auto &message) {
            // The bank keeps the text without its outer blanks.
            return message->text.trimmed() == text.trimmed() && !knownMessageIds.contains(message->messageId);
        });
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
               .resolution = messageResolution(conversationId, messageText, knownMessageIds)})
{
    setBodyField(QStringLiteral("text"), messageText);
    setBodyField(QStringLiteral("attachments"), attachments, NonEmpty);
}
