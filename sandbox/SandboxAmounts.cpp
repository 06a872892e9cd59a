#include "sandbox/SandboxAmounts.h"

#include <QRegularExpression>

std::optional<Decimal> SandboxAmounts::parse(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    const Decimal amount = Decimal::exactFromString(QString(text).replace(u',', u'.'));
    return amount.isNaN() ? std::nullopt : std::optional(amount);
}
