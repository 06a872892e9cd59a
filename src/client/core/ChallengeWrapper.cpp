/*
 * Fills a challenge from either of two parsed forms through one template, so both forms yield the
 * same fields.
 */
#include "client/core/ChallengeWrapper.h"

void ChallengeWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ChallengeWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ChallengeWrapper::read(const Object &object)
{
    message = text(object, QStringLiteral("message"));
    // The reply calls it "id"; the answer sends it back as "challengeId".
    challengeId = text(object, QStringLiteral("id"));
    typeId = integer(object, QStringLiteral("typeId"));
    type = text(object, QStringLiteral("type"));
    question = text(object, QStringLiteral("question"));
    duration = integer(object, QStringLiteral("duration"));
}
