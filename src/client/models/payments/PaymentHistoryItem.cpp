/*
 * Fills one entry of the payments history from a decoded reply. Both parse methods pass their
 * argument to the same read template, so the key names stand in one place and the two input forms
 * map to the same fields. The operator is a nested object and gets a wrapper of its own; the
 * remaining fields are plain values of the entry itself.
 */
#include "client/models/payments/PaymentHistoryItem.h"

#include "client/models/payments/PaymentOperatorWrapper.h"

void PaymentHistoryItem::parseObject(const QJsonObject &object)
{
    read(object);
}

void PaymentHistoryItem::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void PaymentHistoryItem::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    amount = text(object, QStringLiteral("amount"));
    currency = text(object, QStringLiteral("currency"));
    accountId = text(object, QStringLiteral("accountId"));
    accountNumber = text(object, QStringLiteral("accountNumber"));
    // The key is a reserved word in C++, so the member cannot carry the same name.
    paymentOperator = parse<PaymentOperatorWrapper>(object.value(QStringLiteral("operator")));
    status = text(object, QStringLiteral("status"));
    statusDescription = text(object, QStringLiteral("statusDescription"));
    paymentDescription = text(object, QStringLiteral("description"));
    paymentTypeDescription = text(object, QStringLiteral("paymentTypeDescription"));
    hasReceipt = boolean(object, QStringLiteral("hasReceipt"));
    creationDate = date(object, QStringLiteral("creationDate"));
    favoritable = boolean(object, QStringLiteral("favoritable"));
    favorite = boolean(object, QStringLiteral("favorite"));
}
