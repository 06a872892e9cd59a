#include "client/models/payments/EmisProductWrapper.h"

void EmisProductWrapper::parseObject(const QJsonObject &object)
{
    productId = text(object, QStringLiteral("product"));
    productDescription = text(object, QStringLiteral("description"));
    reference = text(object, QStringLiteral("reference"));
    referenceLength = text(object, QStringLiteral("referenceLength"));
    referenceDescription = text(object, QStringLiteral("referenceDescription"));
    productCode = text(object, QStringLiteral("code"));
}
