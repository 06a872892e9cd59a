#pragma once

#include "client/core/BaseWrapper.h"

// The outcome of a card top-up from an account.
class CardTopUpFlexResponseWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString operationId;
    QString type;
    QString state;
    QString nib;
    QString iban;
    QString swift;
    QString originAccount;
    QString destinationAccount;
    QString originAccountDestination;
    QString amount;
    QString currency;
    QString beneficiaryBank;
    QString operationDescription;
    QDateTime creationDate;
    QDateTime stateDate; // the operation date, as creationDate

private:
    template <class Object>
    void read(const Object &object);
};
