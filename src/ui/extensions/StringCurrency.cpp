/*
 * Formats amounts through QLocale, the shorter overloads adding the symbol and the default locale.
 */
#include "ui/extensions/StringCurrency.h"

namespace StringCurrency {

QString formatCurrency(double amount, const QLocale &locale, bool withSymbol)
{
    // Zero goes with the positive amounts here. Below zero withSymbol has no effect.
    if (!withSymbol && amount >= 0)
        return locale.toCurrencyString(amount, locale.currencySymbol(QLocale::CurrencyIsoCode));
    return locale.toCurrencyString(amount);
}

QString formatCurrency(double amount, const QLocale &locale)
{
    return formatCurrency(amount, locale, true);
}

QString formatCurrency(double amount)
{
    return formatCurrency(amount, QLocale());
}

} // namespace StringCurrency
