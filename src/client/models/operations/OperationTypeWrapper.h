#pragma once

#include "client/core/BaseWrapper.h"

// A kind of operation (transfer, payment, ...), nested in operations and transfer histories.
class OperationTypeWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString name;
    qint64 typeId = 0; // the integer value of identifier; 0 when it is absent or not a number

private:
    template <class Object>
    void read(const Object &object);
};
