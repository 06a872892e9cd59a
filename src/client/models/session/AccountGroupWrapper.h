#pragma once

#include "client/core/BaseWrapper.h"

// A company or contract the customer can act for.
class AccountGroupWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // The first letter of the name's first word and of its second word, words split at single spaces.
    QString initials() const;

    bool selected = false; // the group the session starts in
    QString accountGroupId;
    QString name;
    QString type; // "PARTICULAR" for personal accounts

private:
    template <class Object>
    void read(const Object &object);
};
