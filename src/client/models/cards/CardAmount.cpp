/*
 * Reads an amount with its currency from a reply that may use either of two shapes. Both overloads
 * follow the same steps, one for Qt's JSON objects and one for NumberFreeValue, so a change to one
 * belongs in the other too.
 */
#include "client/models/cards/CardAmount.h"

#include "platform/NullAdditions.h"

CardAmount CardAmount::read(const QJsonObject &object, const QString &key)
{
    const QString currencyKey = QStringLiteral("currency");
    const QJsonValue value = object.value(key);
    // With {"balance": {"amount": "5", "currency": "EUR"}} and key "balance", both parts come from
    // the inner object; a currency missing there is not looked for at the top level.
    if (value.isObject()) {
        const QJsonObject inner = value.toObject();
        return {NullAdditions::stringValue(inner.value(QStringLiteral("amount"))),
                NullAdditions::stringValue(inner.value(currencyKey))};
    }
    return {NullAdditions::stringValue(value), NullAdditions::stringValue(object.value(currencyKey))};
}

CardAmount CardAmount::read(const NumberFreeValue &object, const QString &key)
{
    const QString currencyKey = QStringLiteral("currency");
    const NumberFreeValue value = object.value(key);
    if (value.isObject())
        return {value.value(u"amount").toString(), value.value(currencyKey).toString()};
    return {value.toString(), object.value(currencyKey).toString()};
}
