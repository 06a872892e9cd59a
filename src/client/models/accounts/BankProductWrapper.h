#pragma once

#include "client/core/BaseWrapper.h"

// The product behind an account.
class BankProductWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;

    QString code;
    QString productDescription;
    QString productId;
    QDateTime lastUpdate;
    QString state;
    QString type;
    QString name;
};
