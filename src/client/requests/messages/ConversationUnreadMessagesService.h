#pragma once

#include "client/core/Service.h"

// How many messages the customer has not read; answers the whole reply.
class ConversationUnreadMessagesService : public Service
{
public:
    ConversationUnreadMessagesService();
};
