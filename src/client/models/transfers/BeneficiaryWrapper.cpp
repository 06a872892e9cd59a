/*
 * Fills a payee record from either decoded form through one read template. The destination is
 * taken as a single text, with no attempt here to tell which kind of account number it is, and the
 * picture is kept as an address, not as an image.
 */
#include "client/models/transfers/BeneficiaryWrapper.h"

void BeneficiaryWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void BeneficiaryWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void BeneficiaryWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    email = text(object, QStringLiteral("email"));
    phoneNumber = text(object, QStringLiteral("phoneNumber"));
    genericDestination = text(object, QStringLiteral("genericDestination"));
    imageURL = text(object, QStringLiteral("imageURL"));
    status = text(object, QStringLiteral("status"));
    creationDate = date(object, QStringLiteral("creationDate"));
    lastChangeDate = date(object, QStringLiteral("lastChangeDate"));
}
