/*
 * Reads the reinforced deposit account and its operation from one flat object, with the same key
 * list for both input forms.
 */
#include "client/models/deposits/ReinforceDepositResultWrapper.h"

void ReinforceDepositResultWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ReinforceDepositResultWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ReinforceDepositResultWrapper::read(const Object &object)
{
    // The plain "id" key is the account's; the operation has its own key, read last, and the two
    // must not be swapped.
    accountId = text(object, QStringLiteral("id"));
    accountNumber = text(object, QStringLiteral("accountNumber"));
    nib = text(object, QStringLiteral("nib"));
    iban = text(object, QStringLiteral("iban"));
    holderType = text(object, QStringLiteral("holderType"));
    extractPeriod = date(object, QStringLiteral("extractPeriod"));
    accountType = text(object, QStringLiteral("accountType"));
    visible = boolean(object, QStringLiteral("visible"));
    operationId = text(object, QStringLiteral("operationId"));
}
