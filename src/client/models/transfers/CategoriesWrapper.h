#pragma once

#include "client/core/BaseWrapper.h"

// A transfer category, under which the motives of a transfer are kept.
class CategoriesWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString categoryDescription;

private:
    template <class Object>
    void read(const Object &object);
};
