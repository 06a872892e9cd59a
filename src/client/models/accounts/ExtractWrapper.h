#pragma once

#include "client/core/BaseWrapper.h"

// One statement document: the file the download asks for by name.
class ExtractWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString fileName;
    QString number;
    QDateTime emissionDate;

private:
    template <class Object>
    void read(const Object &object);
};
