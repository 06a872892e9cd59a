/*
 * Reads a holder's identifier and the list of statements that belong to it.
 */
#include "client/models/accounts/ExtractResponseWrapper.h"

#include "client/models/accounts/ExtractWrapper.h"

void ExtractResponseWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ExtractResponseWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ExtractResponseWrapper::read(const Object &object)
{
    externalId = text(object, QStringLiteral("externalId"));
    // Each entry becomes an ExtractWrapper, with its own file name, number and date.
    extracts = listOrObject<ExtractWrapper>(object, QStringLiteral("extracts"));
}
