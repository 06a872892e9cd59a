#pragma once

#include "client/core/BaseWrapper.h"

class ChannelWrapper;

// A favourite operation the customer keeps on the server, shown by its alias in the side menu. The operation's
// fields come from its "customerOperationView"; without one they stay empty.
class FavoritesWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString alias;
    QString customerId;
    QString orderNumber;
    QDateTime creationDate;
    QDateTime updateDate;
    std::shared_ptr<ChannelWrapper> channel;
    QString opDescription;
    QString opId;
    QString opName;
    QString opTypeId;
    QDateTime opStartDate;
    QJsonArray parameters; // as decoded: the operation's own parameters, read by no model

private:
    template <class Object>
    void read(const Object &object);
};
