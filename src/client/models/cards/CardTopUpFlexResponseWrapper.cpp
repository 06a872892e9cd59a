/*
 * Turns the reply to a card top-up into flat fields, with the amount and currency resolved by
 * CardAmount. Both parse entry points run the same template.
 */
#include "client/models/cards/CardTopUpFlexResponseWrapper.h"

#include "client/models/cards/CardAmount.h"

void CardTopUpFlexResponseWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CardTopUpFlexResponseWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CardTopUpFlexResponseWrapper::read(const Object &object)
{
    operationId = text(object, QStringLiteral("operationId"));
    type = text(object, QStringLiteral("type"));
    state = text(object, QStringLiteral("state"));
    nib = text(object, QStringLiteral("nib"));
    iban = text(object, QStringLiteral("iban"));
    swift = text(object, QStringLiteral("swift"));
    originAccount = text(object, QStringLiteral("originAccountNumber"));
    destinationAccount = text(object, QStringLiteral("destinationAccountNumber"));
    originAccountDestination = text(object, QStringLiteral("originAccountDestination"));
    // The type of object selects the CardAmount overload. When "amount" holds an object, the
    // currency comes from inside it; otherwise it is the top-level "currency".
    const CardAmount paid = CardAmount::read(object, QStringLiteral("amount"));
    amount = paid.amount;
    currency = paid.currency;
    beneficiaryBank = text(object, QStringLiteral("beneficiaryBank"));
    operationDescription = text(object, QStringLiteral("description"));
    creationDate = date(object, QStringLiteral("operationDate"));
    // The reply's "operationDate" serves both dates, so this must follow the line above and says
    // nothing about when the state last changed.
    stateDate = creationDate;
}
