#include "sandbox/SandboxAmounts.h"

#include <algorithm>

std::optional<Decimal> SandboxAmounts::parse(const QString &text)
{
    // The app sends typed texts as they stand, with either separator.
    Decimal amount = Decimal::strictFromString(text);
    if (amount.isNaN())
        amount = Decimal::strictFromString(text, Decimal::Locale::DeDE);
    // Nothing below a cent, as written ("1,000" is no amount): it would leave a balance no statement shows.
    const qsizetype separator = std::max(text.indexOf(u'.'), text.indexOf(u','));
    if (!(amount > Decimal()) || (separator >= 0 && text.size() - separator - 1 > 2))
        return std::nullopt;
    return amount;
}
