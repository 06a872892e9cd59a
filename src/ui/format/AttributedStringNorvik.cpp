/*
 * Builds coloured texts from accounts and amounts. The manager and dependency texts share one
 * two-line layout and differ in their key and branch field. Balances are read as exact decimals
 * and go through the same sign colouring as other values, which relies on the form of the text
 * CurrencyFormat::money returns.
 */
#include "ui/format/AttributedStringNorvik.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/views/AttributedString.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

namespace {

QFont placeholderFont()
{
    QFont font;
    font.setPixelSize(10);
    return font;
}

// The placeholder line, then the branch's value, "-" without one.
AttributedString placeholderAndValue(const char *placeholderKey, const QString &value)
{
    AttributedString text;
    text.append(NVLocalized(placeholderKey), BrandPalette::captionGray(), placeholderFont());
    text.append(QStringLiteral("\n"));
    // Only a null value becomes "-"; an empty one that is not null leaves the second line blank.
    text.append(value.isNull() ? QStringLiteral("-") : value, BrandPalette::brandGreen());
    return text;
}

} // namespace

namespace AttributedStringNorvik {

AttributedString buildAttribStringForManagerOfAccount(const BankAccountWrapper &account)
{
    // An account without a branch passes a null text, which shows as "-".
    return placeholderAndValue("ACCOUNT.MANAGER.PLACEHOLDER", account.branch ? account.branch->managerName : QString());
}

AttributedString buildAttribStringForDependencyOfAccount(const BankAccountWrapper &account)
{
    return placeholderAndValue("ACCOUNT.DEPENDENCY.PLACEHOLDER",
                               account.branch ? account.branch->shortName : QString());
}

AttributedString buildAttribStringForAccountDescription(const BankAccountWrapper &account)
{
    AttributedString text;
    text.append(account.accountDescription, QColor(Qt::black));
    text.append(QStringLiteral("\n"));
    const QString currency = account.currency.isNull() ? QStringLiteral("-") : account.currency;
    // Both values go in with one arg() call, so a "%2" inside the account number would stay as
    // text and not be replaced by the currency.
    text.append(QStringLiteral("%1 (%2)").arg(account.accountNumber, currency), BrandPalette::brandGreen());
    return text;
}

AttributedString formatBalanceFromAccount(const BankAccountWrapper &account)
{
    return formatValueString(Decimal::exactFromString(account.balance));
}

AttributedString formatValueString(const Decimal &value, const QString &withCurrency)
{
    // Direction puts "+ " or "- " in front, except when the amount shows as zero: 0.004 rounds to
    // 0.00 and gets no sign, so it takes the uncoloured branch below.
    const QString text = CurrencyFormat::money(value, withCurrency, CurrencyFormat::Sign::Direction);
    AttributedString attributed;
    // The NaN test is needed besides the sign test, because its text "-" starts like a negative
    // amount and would turn red.
    if (value.isNaN() || !(text.startsWith(u'+') || text.startsWith(u'-'))) {
        attributed.append(text);
        return attributed;
    }
    // Only the sign is coloured: green money in, red money out; zero (and "-") has none.
    attributed.append(text.left(1), text.startsWith(u'-') ? QColor(Qt::red) : BrandPalette::brandGreen());
    // The rest starts with the space after the sign: "- 12,50" is a red "-" followed by " 12,50"
    // in the default colour.
    attributed.append(text.mid(1));
    return attributed;
}

} // namespace AttributedStringNorvik
