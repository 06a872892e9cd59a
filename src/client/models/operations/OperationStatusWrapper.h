#pragma once

#include "client/core/BaseWrapper.h"

// A state an operation can be in, as the history's filter offers it.
class OperationStatusWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;

    QString identifier;
    QString name;
    QString statusDescription;
};
