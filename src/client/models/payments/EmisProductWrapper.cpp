/*
 * Reads one product's descriptive fields as text, with both JSON forms going through the same
 * template. The keys "product" and "code" land in productId and productCode, and the values list
 * is left as it was.
 */
#include "client/models/payments/EmisProductWrapper.h"

void EmisProductWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void EmisProductWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void EmisProductWrapper::read(const Object &object)
{
    productId = text(object, QStringLiteral("product"));
    productDescription = text(object, QStringLiteral("description"));
    reference = text(object, QStringLiteral("reference"));
    referenceLength = text(object, QStringLiteral("referenceLength"));
    referenceDescription = text(object, QStringLiteral("referenceDescription"));
    productCode = text(object, QStringLiteral("code"));
}
