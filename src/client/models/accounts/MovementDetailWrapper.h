#pragma once

#include "client/core/BaseWrapper.h"

// One field of an older movement detail reply. No request yields it.
class MovementDetailWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;

    QString type;
    QString value;
    QString movementId;
};
