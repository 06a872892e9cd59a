#pragma once

#include "client/core/BaseWrapper.h"

// One kind of account the bank offers ("DO", "DP", ...) with its name.
class BankAccountTypeWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;

    QString identifier;
    QString typeDescription;
};
