#pragma once

#include "client/core/BaseWrapper.h"

// A state an operation can be in, as the history's filter offers it.
class OperationStatusWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString name;
    QString statusDescription;

private:
    template <class Object>
    void read(const Object &object);
};
