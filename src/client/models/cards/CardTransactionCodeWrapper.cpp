/*
 * Reads one row of the transaction-code table as three texts, with both parse entry points sharing
 * a template that is private to this source.
 */
#include "client/models/cards/CardTransactionCodeWrapper.h"

void CardTransactionCodeWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CardTransactionCodeWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CardTransactionCodeWrapper::read(const Object &object)
{
    emitter = text(object, QStringLiteral("emitter"));
    transactionCode = text(object, QStringLiteral("transactionCode"));
    codeDescription = text(object, QStringLiteral("codeDescription"));
}
