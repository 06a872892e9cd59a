/*
 * Holds the identifier and text of one motive; it declares no field that names the category it
 * belongs to.
 */
#pragma once

#include "client/core/BaseWrapper.h"

// A transfer motive within a category.
class MotivesWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString motiveDescription;

private:
    template <class Object>
    void read(const Object &object);
};
