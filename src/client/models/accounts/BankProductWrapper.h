/*
 * Holds a product record, which BankAccountWrapper creates when its reply nests one.
 */
#pragma once

#include "client/core/BaseWrapper.h"

// The product behind an account.
class BankProductWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString code;
    QString productDescription;
    QString productId;
    // The one field read as a date; the others are text.
    QDateTime lastUpdate;
    QString state;
    QString type;
    QString name;

private:
    template <class Object>
    void read(const Object &object);
};
