/*
 * Reads the result of a term-deposit withdrawal, handing the nested account to its own wrapper.
 */
#include "client/models/deposits/MobilizeDepositResponse.h"

#include "client/models/accounts/BankAccountWrapper.h"

void MobilizeDepositResponse::parseObject(const QJsonObject &object)
{
    read(object);
}

void MobilizeDepositResponse::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void MobilizeDepositResponse::read(const Object &object)
{
    account = parse<BankAccountWrapper>(object.value(QStringLiteral("account")));
    // The interest and both penalty values stay text, so a caller that calculates with them must
    // convert them first.
    netInterestAmount = text(object, QStringLiteral("netInterestAmount"));
    penaltyDays = text(object, QStringLiteral("penaltyDays"));
    penaltyRate = text(object, QStringLiteral("penaltyRate"));
}
