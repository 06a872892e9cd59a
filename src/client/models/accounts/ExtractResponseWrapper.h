#pragma once

#include "client/core/BaseWrapper.h"

class ExtractWrapper;

// The statements of one statement holder (a client number).
class ExtractResponseWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString externalId;
    QList<std::shared_ptr<ExtractWrapper>> extracts;

private:
    template <class Object>
    void read(const Object &object);
};
