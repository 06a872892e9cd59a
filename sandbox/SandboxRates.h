#pragma once

#include "platform/Decimal.h"

#include <QJsonObject>
#include <QString>

// The bank's exchange rates, as exchange/tables.json lists them per base currency: the exchange-rate table,
// the simulation of a purchase and the overview's conversions all read them here, so the rate a customer is
// shown is the rate the bank works with.
class SandboxRates
{
public:
    // The bank's own currency, in which the overview totals and the credits are kept.
    static inline const QString localCurrency = QStringLiteral("MZN");

    explicit SandboxRates(const QString &dataDirectory);

    // The table of a base currency; empty for an unknown one.
    QJsonObject table(const QString &base) const;
    // The row of the base currency's table for the currency, of the type ("1" currency, "2" banknotes); empty
    // when there is none.
    QJsonObject row(const QString &base, const QString &currency, const QString &type) const;
    // What one unit of the currency is worth in the local currency: 1 for the local currency, else the bank's
    // buying value in its local table, what a holding in that currency would fetch; NaN when none is listed.
    Decimal localValue(const QString &currency) const;

private:
    QJsonObject m_tables;
};
