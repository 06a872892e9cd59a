/*
 * Converts a transfer between the bank's record and its JSON. Both directions use the same keys
 * and nest the amount, as text, with its currency. toJson() also writes "swift", "favoritable" and
 * "favorite", which fromJson() does not read back: the last depends on the customer who asks, so
 * the caller passes it in.
 */
#include "sandbox/SandboxTransfer.h"

#include "sandbox/SandboxJson.h"
#include "sandbox/SandboxLedger.h"

SandboxTransfer SandboxTransfer::fromJson(const QJsonObject &object)
{
    // A missing key, or a value that is not a string, reads as an empty string.
    const auto text = [&](QStringView key) { return object.value(key).toString(); };
    const QJsonObject amount = object.value(u"amount").toObject();
    // The values fill the struct by position, so their order has to follow the fields in the
    // header; two strings swapped would still compile. A record without a type counts as 1.
    return {text(u"id"),
            text(u"operationId"),
            object.value(u"type").toInt(1),
            text(u"state"),
            text(u"originAccount"),
            text(u"originAccountNumber"),
            text(u"genericDestination"),
            text(u"destinationAccountNumber"),
            text(u"nib"),
            text(u"iban"),
            text(u"description"),
            text(u"beneficiaryName"),
            Decimal::fromString(amount.value(u"amount").toString()),
            amount.value(u"currency").toString(),
            SandboxJson::date(object, u"operationDate")};
}

QJsonObject SandboxTransfer::toJson(bool favorite) const
{
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("operationId"), operationId},
        {QStringLiteral("type"), type},
        {QStringLiteral("state"), state},
        {QStringLiteral("nib"), nib},
        {QStringLiteral("iban"), iban},
        {QStringLiteral("swift"), QString()},
        {QStringLiteral("originAccount"), originAccountId},
        {QStringLiteral("originAccountNumber"), originAccountNumber},
        {QStringLiteral("genericDestination"), genericDestination},
        {QStringLiteral("description"), description},
        {QStringLiteral("amount"),
         QJsonObject{{QStringLiteral("amount"), SandboxLedger::amountText(amount)},
                     {QStringLiteral("currency"), currency}}},
        {QStringLiteral("beneficiaryName"), beneficiaryName},
        {QStringLiteral("operationDate"), SandboxLedger::dateText(operationDate)},
        // Only an operation that ran can become a favourite.
        {QStringLiteral("favoritable"), !operationId.isEmpty()},
        {QStringLiteral("favorite"), favorite},
    };
    // The key is left out when the destination is no account of this bank; fromJson() reads its
    // absence back as an empty number.
    if (!destinationAccountNumber.isEmpty())
        object.insert(QStringLiteral("destinationAccountNumber"), destinationAccountNumber);
    return object;
}
