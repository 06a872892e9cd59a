#pragma once

#include "client/core/BaseWrapper.h"

// A kind of conversation with the bank, as the new-conversation screen offers it.
class ConversationTypeWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString conversationTypeDescription;
    QString identifier;

private:
    template <class Object>
    void read(const Object &object);
};
