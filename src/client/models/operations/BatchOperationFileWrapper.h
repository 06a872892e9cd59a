#pragma once

#include "client/core/BaseWrapper.h"

// A file of operations submitted as one pending operation.
class BatchOperationFileWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString originalFileName;
    QString totalAmount;
    QString entryCount;

private:
    template <class Object>
    void read(const Object &object);
};
