#pragma once

#include "client/core/BaseWrapper.h"

// A file attached to a message, fetched from its URL.
class MessageAttachmentWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString attachmentId;
    QString name;
    QString url;

private:
    template <class Object>
    void read(const Object &object);
};
