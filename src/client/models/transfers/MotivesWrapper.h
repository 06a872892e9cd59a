#pragma once

#include "client/core/BaseWrapper.h"

// A transfer motive within a category.
class MotivesWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;

    QString identifier;
    QString motiveDescription;
};
