/*
 * Reads a transfer from replies that name or shape the same data differently. The two accounts may
 * come under either of two keys, and the amount may be an object or a bare value, so the read
 * template first settles which key applies and then reads it like the other fields.
 */
#include "client/models/transfers/TransferWrapper.h"

namespace {

// The first key when the object has it, even null or empty: the second is read only in its absence.
template <class Object>
QString presentKey(const Object &object, const QString &first, const QString &second)
{
    // Undefined means the key is absent, which differs from null: {"originAccountNumber": null,
    // "originAccount": "12"} still selects the first key, and "12" is not used.
    return object.value(first).isUndefined() ? second : first;
}

} // namespace

void TransferWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void TransferWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void TransferWrapper::read(const Object &object)
{
    transferId = text(object, QStringLiteral("id"));
    operationId = text(object, QStringLiteral("operationId"));
    type = text(object, QStringLiteral("type"));
    state = text(object, QStringLiteral("state"));
    nib = text(object, QStringLiteral("nib"));
    iban = text(object, QStringLiteral("iban"));
    swift = text(object, QStringLiteral("swift"));
    originAccount =
        text(object, presentKey(object, QStringLiteral("originAccountNumber"), QStringLiteral("originAccount")));
    destinationAccount = text(
        object, presentKey(object, QStringLiteral("destinationAccountNumber"), QStringLiteral("genericDestination")));
    transferDescription = text(object, QStringLiteral("description"));
    // Either {"amount": ..., "currency": ...} or the amount itself beside a top-level "currency".
    const bool amountObject = object.value(QStringLiteral("amount")).isObject();
    // {"amount": {"amount": "5", "currency": "EUR"}} is read through the dotted keys, {"amount":
    // "5", "currency": "EUR"} through the plain ones. Both give "5" and "EUR", and the same test
    // must steer both lines.
    amount = text(object, amountObject ? QStringLiteral("amount.amount") : QStringLiteral("amount"));
    currency = text(object, amountObject ? QStringLiteral("amount.currency") : QStringLiteral("currency"));
    beneficiaryName = text(object, QStringLiteral("beneficiaryName"));
    operationDate = date(object, QStringLiteral("operationDate"));
    favoritable = boolean(object, QStringLiteral("favoritable"));
    favorite = boolean(object, QStringLiteral("favorite"));
}
