#pragma once

#include "client/core/BaseWrapper.h"

class PendingOperationWrapper;

// What signing a set of pending operations did: the operations signed and those that failed.
class OperationSigningResultWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QList<std::shared_ptr<PendingOperationWrapper>> sucessfulItems;
    QList<std::shared_ptr<PendingOperationWrapper>> failedItems;

private:
    template <class Object>
    void read(const Object &object);
};
