/*
 * Reads an amount and its currency as text, leaving any conversion to a number to the caller.
 */
#include "client/models/deposits/TermsAssetWrapper.h"

void TermsAssetWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void TermsAssetWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void TermsAssetWrapper::read(const Object &object)
{
    value = text(object, QStringLiteral("value"));
    currency = text(object, QStringLiteral("currency"));
}
