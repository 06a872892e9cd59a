#pragma once

#include "client/core/BaseWrapper.h"

// A banking channel ("Internet", "Mobile", ...), also nested in alerts, favourites and operations.
class ChannelWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString name;
    QString channelDescription;
    bool active = false;
    QString lastChangeDate; // as received: no screen reads it as a date

private:
    template <class Object>
    void read(const Object &object);
};
