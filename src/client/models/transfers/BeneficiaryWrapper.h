#pragma once

#include "client/core/BaseWrapper.h"

// A payee the customer keeps on the server.
class BeneficiaryWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString name;
    QString email;
    QString phoneNumber;
    QString genericDestination; // account number, NIB or IBAN as the customer typed it
    QString imageURL;
    QString status;
    QDateTime creationDate;
    QDateTime lastChangeDate;

private:
    template <class Object>
    void read(const Object &object);
};
