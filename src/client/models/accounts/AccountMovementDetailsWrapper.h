#pragma once

#include "client/core/BaseWrapper.h"

class MovementDetailWrapper;

// An older movement detail reply: a flat list of fields. No request yields it.
class AccountMovementDetailsWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QList<std::shared_ptr<MovementDetailWrapper>> genericFields;
    QDateTime sessionSuspensionDate;             // never read from a reply
    qint64 remainingSecondsForSessionExpire = 0; // never read from a reply

private:
    template <class Object>
    void read(const Object &object);
};
