#pragma once

#include "client/core/BaseWrapper.h"

// One kind of account the bank offers ("DO", "DP", ...) with its name.
class BankAccountTypeWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString typeDescription;

private:
    template <class Object>
    void read(const Object &object);
};
