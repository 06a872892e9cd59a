#pragma once

#include "client/core/BaseWrapper.h"

class GenericDetailLineWrapper;
class GenericLineGroupWrapper;

// One group of a detail document: its header and its lines.
class GenericLineGroupsWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    std::shared_ptr<GenericLineGroupWrapper> lineGroup; // the header; its label titles the group's tab
    QList<std::shared_ptr<GenericDetailLineWrapper>> lines;

private:
    template <class Object>
    void read(const Object &object);
};
