/*
 * Reads a branch's address, contacts and opening hours, through one template for both JSON
 * representations.
 */
#include "client/models/accounts/BankBranchWrapper.h"

void BankBranchWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void BankBranchWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

// The body can stay in this source file because its only callers are the two methods above.
template <class Object>
void BankBranchWrapper::read(const Object &object)
{
    address = text(object, QStringLiteral("address"));
    city = text(object, QStringLiteral("city"));
    branchDescription = text(object, QStringLiteral("description"));
    district = text(object, QStringLiteral("district"));
    // The external identifier and the "id" below are separate keys and are kept apart.
    externalId = text(object, QStringLiteral("externalId"));
    faxNumber = text(object, QStringLiteral("faxNumber"));
    branchId = text(object, QStringLiteral("id"));
    managerEmail = text(object, QStringLiteral("managerEmail"));
    managerMobilePhoneNumber = text(object, QStringLiteral("managerMobilePhoneNumber"));
    managerName = text(object, QStringLiteral("managerName"));
    name = text(object, QStringLiteral("name"));
    postalCode = text(object, QStringLiteral("postalCode"));
    // Phone numbers stay text, so a leading zero or plus sign in the received string is kept.
    primaryPhoneNumber = text(object, QStringLiteral("primaryPhoneNumber"));
    schedule = text(object, QStringLiteral("schedule"));
    secondaryPhoneNumber = text(object, QStringLiteral("secondaryPhoneNumber"));
    shortName = text(object, QStringLiteral("shortName"));
}
