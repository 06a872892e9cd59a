#include "client/requests/messages/ConversationCreateService.h"

#include "client/core/ResultModels.h"
#include "client/models/messages/ConversationTypeWrapper.h"
#include "client/models/messages/ConversationWrapper.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/requests/messages/ConversationsService.h"

namespace {

// Done when the bank's conversations hold one of this subject (the bank keeps it without its outer blanks) made
// since it was sent; one of another type is another conversation. One of the subject made a little earlier may be
// an earlier one: nothing tells them apart, and the answer is that it could not be confirmed.
OutcomeResolution creationResolution(const QString &subject, const QString &typeId)
{
    const QDateTime sentAt = QDateTime::currentDateTime();
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Conversation.Create"));
    resolution.load = [] { return std::make_shared<ConversationsService>(); };
    resolution.isDone = [subject = subject.trimmed(), typeId, sentAt](const QVariant &loaded) {
        QList<QDateTime> dates;
        for (const auto &held : ResultModels::listOf<ConversationWrapper>(loaded)) {
            const QString heldType = held->conversationType ? held->conversationType->identifier : QString();
            if (held->subject.trimmed() == subject && (typeId.isEmpty() || heldType.isEmpty() || heldType == typeId))
                dates.append(held->creationDate);
        }
        return OutcomeResolution::madeSince(dates, sentAt, QDateTime::currentDateTime());
    };
    return resolution;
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
               .resolution = creationResolution(subject, typeId)})
{
    setBodyField(QStringLiteral("subject"), subject);
    setBodyField(QStringLiteral("typeId"), typeId);
    setBodyField(QStringLiteral("status"), status);
    QVariantMap body;
    if (message && !message->text.isEmpty())
        body.insert(QStringLiteral("text"), message->text);
    setBodyField(QStringLiteral("message"), body);
}
