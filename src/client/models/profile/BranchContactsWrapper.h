#pragma once

#include "client/core/BaseWrapper.h"

// The bank's contact channels, each list as the server sent it.
class BranchContactsWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QJsonArray phoneNumbers;
    QJsonArray emails;
    QJsonArray webSites;

private:
    template <class Object>
    void read(const Object &object);
};
