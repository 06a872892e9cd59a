/*
 * Holds a branch's details as plain text, filled by either parse method through the private
 * template.
 */
#pragma once

#include "client/core/BaseWrapper.h"

// A bank branch.
class BankBranchWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString address;
    QString city;
    // Filled from the key "description".
    QString branchDescription;
    QString district;
    QString externalId;
    QString faxNumber;
    // Filled from the key "id"; externalId has a key of its own.
    QString branchId;
    QString managerEmail;
    QString managerMobilePhoneNumber;
    QString managerName;
    QString name;
    QString postalCode;
    QString primaryPhoneNumber;
    QString schedule; // opening hours as the server writes them
    QString secondaryPhoneNumber;
    QString shortName;

private:
    template <class Object>
    void read(const Object &object);
};
