#pragma once

#include "client/core/BaseWrapper.h"

// An amount with its currency: a bound of an interest-rate row.
class TermsAssetWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString value; // decimal text
    QString currency;

private:
    template <class Object>
    void read(const Object &object);
};
