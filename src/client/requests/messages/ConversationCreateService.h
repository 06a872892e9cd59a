#pragma once

#include "client/core/Service.h"

class MessageWrapper;

// Opens a conversation with its first message; answers the new ConversationWrapper. "message" always goes, as
// {"text": ...} when the message has a text and as {} otherwise.
class ConversationCreateService : public Service
{
public:
    // The names of its identity's fields (ChangeIdentity), as a change kept across a restart stores them.
    struct IdentityField
    {
        static inline const QString subject = QStringLiteral("subject");
        static inline const QString type = QStringLiteral("type");
    };

    ConversationCreateService(const QString &subject, const QString &typeId, const QString &status,
                              const std::shared_ptr<MessageWrapper> &message);
};
