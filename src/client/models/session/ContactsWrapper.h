#pragma once

#include "client/core/BaseWrapper.h"

// The bank's contacts for the customer: the first of each list the reply gives.
class ContactsWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString email;
    QString phone;

private:
    template <class Object>
    void read(const Object &object);
};
