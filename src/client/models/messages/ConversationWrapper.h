#pragma once

#include "client/core/BaseWrapper.h"

class ConversationTypeWrapper;
class MessageWrapper;

// One conversation with the bank. Status "1" is pending and "2" solved; other codes are the server's.
class ConversationWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString conversationId; // "id"
    std::shared_ptr<ConversationTypeWrapper> conversationType;
    QString sender;
    QString subject;
    QString origin;
    QString status;
    bool hasAttachments = false;
    QString managerName;
    // A count as text; null when the reply has none, which the list shows apart from "" and "0".
    QString customerUnreadMessages;
    QString managerUnreadMessages;
    QDateTime creationDate;
    QDateTime lastChangeDate;
    // Set by the conversation screens from the messages request; no reply fills it.
    QList<std::shared_ptr<MessageWrapper>> messages;

private:
    template <class Object>
    void read(const Object &object);
};
