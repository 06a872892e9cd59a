/*
 * Reads one statement's file name, number and issue date.
 */
#include "client/models/accounts/ExtractWrapper.h"

void ExtractWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ExtractWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ExtractWrapper::read(const Object &object)
{
    fileName = text(object, QStringLiteral("fileName"));
    // The number is kept as text; only the issue date is converted.
    number = text(object, QStringLiteral("number"));
    emissionDate = date(object, QStringLiteral("emissionDate"));
}
