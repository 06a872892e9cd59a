/*
 * Converts a favourite to and from its JSON record. Both directions use the same seven keys, so
 * what toJson() writes, fromJson() reads back.
 */
#include "sandbox/SandboxFavorite.h"

#include "sandbox/SandboxJson.h"
#include "sandbox/SandboxLedger.h"

SandboxFavorite SandboxFavorite::fromJson(const QJsonObject &object)
{
    const auto text = [&](QStringView key) { return object.value(key).toString(); };
    const auto date = [&](QStringView key) { return SandboxJson::date(object, key); };
    // Filled by position in the order the header declares the members: reordering the four leading
    // texts there would compile and silently swap their values.
    return {text(u"id"),
            text(u"alias"),
            text(u"orderNumber"),
            text(u"customerId"),
            date(u"creationDate"),
            date(u"updateDate"),
            object.value(QStringLiteral("customerOperationView")).toObject()};
}

QJsonObject SandboxFavorite::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("alias"), alias},
        {QStringLiteral("orderNumber"), orderNumber},
        {QStringLiteral("customerId"), customerId},
        {QStringLiteral("creationDate"), SandboxLedger::dateText(creationDate)},
        {QStringLiteral("updateDate"), SandboxLedger::dateText(updateDate)},
        {QStringLiteral("customerOperationView"), operationView},
    };
}
