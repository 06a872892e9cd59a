#pragma once

#include "client/core/Service.h"

// The customer's conversations, a list of ConversationWrapper. Every filter entry goes into the query as it is.
class ConversationsService : public Service
{
public:
    explicit ConversationsService(const QVariantMap &filters = {});
};
