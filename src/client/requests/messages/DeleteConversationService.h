#pragma once

#include "client/core/Service.h"

// Deletes one conversation. Answers the whole reply.
class DeleteConversationService : public Service
{
public:
    explicit DeleteConversationService(const QString &conversationId);
};
