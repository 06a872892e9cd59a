#pragma once

#include "client/core/BaseWrapper.h"

// The header of a detail document's group. Only the label is shown; the rest is kept as received.
class GenericLineGroupWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString languageId;
    QString lineGroupIndex;
    QString operationName;
    QString label;
    bool display = false; // "shouldDisplay"
    bool isDefault = false;

private:
    template <class Object>
    void read(const Object &object);
};
