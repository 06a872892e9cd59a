/*
 * Chooses the name shown for a conversation's recipient; trimming only tests for a blank name, so
 * " Desk " is returned with its spaces.
 */
#include "features/messages/cells/ConversationRecipient.h"

#include "app/base/GenericViewController.h"
#include "client/models/messages/ConversationWrapper.h"

QString ConversationRecipient::nameOf(const ConversationWrapper *conversation)
{
    if (conversation && !conversation->managerName.trimmed().isEmpty())
        return conversation->managerName;
    return GenericViewController::appName();
}
