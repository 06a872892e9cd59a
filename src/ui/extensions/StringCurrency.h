#pragma once

#include <QLocale>
#include <QString>

// Currency texts of double amounts in a locale's currency style. Not for the app's money, which is never a
// double (Decimal and MoneyFormatter): nothing in the app calls these.
namespace StringCurrency {

// Without the symbol, a positive amount shows the currency's three-letter code in place of its sign; a negative
// one keeps the locale's own form.
QString formatCurrency(double amount, const QLocale &locale, bool withSymbol);
QString formatCurrency(double amount, const QLocale &locale);
// In the device's locale.
QString formatCurrency(double amount);

} // namespace StringCurrency
