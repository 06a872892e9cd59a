/*
 * Converts a payee between its JSON record and SandboxBeneficiary; the picture's address stays
 * relative in the struct and becomes absolute only on the way out.
 */
#include "sandbox/SandboxBeneficiary.h"

#include "sandbox/SandboxJson.h"
#include "sandbox/SandboxLedger.h"

SandboxBeneficiary SandboxBeneficiary::fromJson(const QJsonObject &object)
{
    const auto text = [&](QStringView key) { return object.value(key).toString(); };
    const auto date = [&](QStringView key) { return SandboxJson::date(object, key); };
    // Filled by position, so the values must keep the order in which the struct declares its
    // fields; an absent text key gives an empty string.
    return {
        text(u"id"),       text(u"name"),   text(u"email"),        text(u"phoneNumber"),   text(u"genericDestination"),
        text(u"imageURL"), text(u"status"), date(u"creationDate"), date(u"lastChangeDate")};
}

QJsonObject SandboxBeneficiary::toJson(const QUrl &baseUrl) const
{
    // An empty picture address is passed on as empty, because resolving it would give baseUrl
    // itself.
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("email"), email},
        {QStringLiteral("phoneNumber"), phoneNumber},
        {QStringLiteral("genericDestination"), genericDestination},
        {QStringLiteral("imageURL"), imageURL.isEmpty() ? QString() : baseUrl.resolved(QUrl(imageURL)).toString()},
        {QStringLiteral("status"), status},
        {QStringLiteral("creationDate"), SandboxLedger::dateText(creationDate)},
        {QStringLiteral("lastChangeDate"), SandboxLedger::dateText(lastChangeDate)},
    };
}
