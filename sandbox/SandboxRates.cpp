/*
 * Reads the rate tables once, at construction, and answers every lookup by walking that JSON: a
 * base currency's table, then its rows, then a row's buying value as a decimal.
 */
#include "sandbox/SandboxRates.h"

#include "sandbox/SandboxDemoData.h"

#include <QJsonArray>

SandboxRates::SandboxRates(const QString &dataDirectory)
    : m_tables(SandboxDemoData::readObject(dataDirectory, QStringLiteral("exchange/tables.json")))
{
}

QJsonObject SandboxRates::table(const QString &base) const
{
    return m_tables.value(base).toObject();
}

QJsonObject SandboxRates::row(const QString &base, const QString &currency, const QString &type) const
{
    for (const QJsonValue &row : table(base).value(u"exchangeTableEntryViewList").toArray()) {
        const QJsonObject entry = row.toObject();
        if (entry.value(u"currency").toString() == currency && entry.value(u"type").toString() == type)
            return entry;
    }
    return {};
}

Decimal SandboxRates::localValue(const QString &currency) const
{
    if (currency == localCurrency)
        return Decimal(1);
    // An unlisted currency gives NaN rather than 0, so it can't pass for a worthless holding in a
    // sum.
    const QJsonObject entry = row(localCurrency, currency, QStringLiteral("1"));
    return entry.isEmpty() ? Decimal::nan() : Decimal::fromString(entry.value(u"buyValue").toString());
}
