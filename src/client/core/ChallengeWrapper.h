#pragma once

#include "client/core/BaseWrapper.h"

// A second-factor challenge that the server puts in place of a reply.
class ChallengeWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString message;
    QString challengeId; // what the answer and the resend carry
    qint64 typeId = 0;   // which screen answers it; 4 needs none
    QString type;
    QString question; // what the screen asks, e.g. the positions to enter
    qint64 duration = 0;

private:
    template <class Object>
    void read(const Object &object);
};
