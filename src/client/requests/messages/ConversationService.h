/*
 * Declares the request for a single conversation, chosen by identifier at construction.
 */
#pragma once

#include "client/core/Service.h"

// One conversation (ConversationWrapper).
class ConversationService : public Service
{
public:
    explicit ConversationService(const QString &conversationId);
};
