/*
 * Reads a motive's identifier and description from either decoded form; the keys are the same two
 * that a category uses.
 */
#include "client/models/transfers/MotivesWrapper.h"

void MotivesWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void MotivesWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void MotivesWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    motiveDescription = text(object, QStringLiteral("description"));
}
