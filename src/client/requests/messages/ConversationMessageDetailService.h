#pragma once

#include "client/core/Service.h"

// One message of a conversation (MessageWrapper).
class ConversationMessageDetailService : public Service
{
public:
    ConversationMessageDetailService(const QString &conversationId, const QString &messageId);
};
