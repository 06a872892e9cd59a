#pragma once

#include <QString>

class ConversationWrapper;

// Who a conversation's messages go to: the bank's side, never the customer who writes them.
namespace ConversationRecipient {

// The conversation's manager, else (a new conversation, or none named) the bank.
QString nameOf(const ConversationWrapper *conversation);

} // namespace ConversationRecipient
