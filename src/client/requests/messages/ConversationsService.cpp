/*
 * Lists the conversations, narrowed by the filters given. ConversationCreateService also names
 * this request in its resolution.
 */
#include "client/requests/messages/ConversationsService.h"

#include "client/models/messages/ConversationWrapper.h"

ConversationsService::ConversationsService(const QVariantMap &filters)
    : Service({.path = QStringLiteral("conversations"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<ConversationWrapper>()})
{
    // The conversion to QJsonValue keeps numbers and booleans typed instead of making them text
    // here.
    for (auto it = filters.cbegin(); it != filters.cend(); ++it)
        setQueryField(it.key(), QJsonValue::fromVariant(it.value()));
}
