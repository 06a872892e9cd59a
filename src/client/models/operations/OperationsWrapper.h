#pragma once

#include "client/core/BaseWrapper.h"

class ChannelWrapper;
class OperationTypeWrapper;

// One operation of the history: what was ordered, its state, the channel it came from and its dates.
class OperationsWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    bool hasReceipt() const { return recipe; }

    QString identifier;
    std::shared_ptr<OperationTypeWrapper> operationType;
    QString operationDescription; // the name of "operation"
    QString stateId;
    QString stateDescription;
    std::shared_ptr<ChannelWrapper> channel;
    QDateTime startDate;
    QDateTime endDate;
    bool recipe = false; // a receipt can be downloaded

private:
    template <class Object>
    void read(const Object &object);
};
