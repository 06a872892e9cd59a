#pragma once

#include "client/core/BaseWrapper.h"

// One field of an older movement detail reply. No request yields it.
class MovementDetailWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString type;
    QString value;
    QString movementId;

private:
    template <class Object>
    void read(const Object &object);
};
