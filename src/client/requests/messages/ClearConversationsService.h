#pragma once

#include "client/core/Service.h"

// Deletes conversations. The identifiers go into the path, one "id" each; without any the call fails before
// anything is sent, as a bare "DELETE conversations" could be read as "all". Answers the whole reply.
class ClearConversationsService : public Service
{
public:
    explicit ClearConversationsService(const QStringList &conversationIds);
};
