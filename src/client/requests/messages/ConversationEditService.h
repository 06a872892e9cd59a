#pragma once

#include "client/core/Service.h"

// Changes a conversation's status ("1" pending, "2" solved); answers the ConversationWrapper. The type is not
// sent: a conversation keeps the type it was opened with.
class ConversationEditService : public Service
{
public:
    ConversationEditService(const QString &conversationId, const QString &type, const QString &status);
};
