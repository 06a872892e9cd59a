#include "ui/format/AttributedStringNorvik.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "platform/AttributedString.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"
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
    text.append(value.isNull() ? QStringLiteral("-") : value, BrandPalette::brandGreen());
    return text;
}

AttributedString signedAmount(const Decimal &value)
{
    AttributedString text;
    if (value.isNaN())
        return text;
    if (value > Decimal()) {
        text.append(QStringLiteral("+"), BrandPalette::brandGreen());
        text.append(QStringLiteral(" "));
    } else if (value.isNegative()) {
        text.append(QStringLiteral("-"), QColor(Qt::red));
        text.append(QStringLiteral(" "));
    }
    return text;
}

} // namespace

namespace AttributedStringNorvik {

AttributedString buildAttribStringForManagerOfAccount(const BankAccountWrapper &account)
{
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
    text.append(QStringLiteral("%1 (%2)").arg(account.accountNumber, currency), BrandPalette::brandGreen());
    return text;
}

AttributedString formatBalanceFromAccount(const BankAccountWrapper &account)
{
    return formatValueString(Decimal::exactFromString(account.balance));
}

AttributedString formatValueString(const Decimal &value, const QString &withCurrency)
{
    AttributedString text = signedAmount(value);
    const QString amount = NumberFormatterNorvik::NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(value);
    text.append(amount);
    if (!value.isNaN() && !withCurrency.isNull())
        text.append(withCurrency);
    return text;
}

} // namespace AttributedStringNorvik
