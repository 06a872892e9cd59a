#pragma once

#include "client/core/Service.h"

// The messages of one conversation, a list of MessageWrapper.
class ConversationMessagesService : public Service
{
public:
    explicit ConversationMessagesService(const QString &conversationId);
};
