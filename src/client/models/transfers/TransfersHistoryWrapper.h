#pragma once

#include "client/core/BaseWrapper.h"

class OperationTypeWrapper;
class TransferWrapper;

// The transfers of one operation type. No reply is parsed into it yet.
class TransfersHistoryWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    std::shared_ptr<OperationTypeWrapper> type;
    QList<std::shared_ptr<TransferWrapper>> entries;

private:
    template <class Object>
    void read(const Object &object);
};
