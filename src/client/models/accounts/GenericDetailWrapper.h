#pragma once

#include "client/core/BaseWrapper.h"

class GenericLineGroupsWrapper;

// A detail document of typed lines in groups, the reply of the account, movement, transfer and operation
// details. The detail screen shows one tab per group.
class GenericDetailWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QList<std::shared_ptr<GenericLineGroupsWrapper>> lineGroups;

private:
    template <class Object>
    void read(const Object &object);
};
