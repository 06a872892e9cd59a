#pragma once

#include "client/core/Service.h"

// The kinds of conversation, a list of ConversationTypeWrapper.
class ListConversationTypesService : public Service
{
public:
    ListConversationTypesService();
};
