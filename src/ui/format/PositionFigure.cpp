/*
 * Explains why a position's converted figures are unknown, and shows either the amount or that
 * explanation in a label. A null converted pointer marks an entry without a rate, and the reason
 * functions turn it into a text naming the currencies. An empty reason means the figure is known,
 * which is how show() picks its text and type.
 */
#include "ui/format/PositionFigure.h"

#include "client/models/accounts/AssetWrapper.h"
#include "client/models/dashboard/AccountAssetWrapper.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/MissingValue.h"

#include <QLabel>

namespace {

constexpr int reasonPixelSize = 13;

// The bank leaves the converted amount out where it has no rate.
bool isConverted(const AccountAssetWrapper &entry)
{
    return entry.converted != nullptr;
}

QString originalCurrency(const AccountAssetWrapper &entry)
{
    return entry.original ? entry.original->currency : QString();
}

} // namespace

namespace PositionFigure {

QString totalUnknownReason(const QList<std::shared_ptr<AccountAssetWrapper>> &entries)
{
    QStringList currencies;
    // Kept apart from the list because an unconverted entry may name no currency: the total is
    // still unknown, and the text then carries "-".
    bool unconverted = false;
    for (const auto &entry : entries) {
        if (!entry || isConverted(*entry))
            continue;
        unconverted = true;
        const QString currency = originalCurrency(*entry);
        // Each currency is named once, in the order met: USD, EUR, USD gives "USD, EUR".
        if (!currency.isEmpty() && !currencies.contains(currency))
            currencies.append(currency);
    }
    return unconverted ? NVLocalized("POSITION_TOTAL_NO_RATE").arg(MissingValue::orDash(currencies.join(u", ")))
                       : QString();
}

QString balanceUnknownReason(const AccountAssetWrapper &entry)
{
    return isConverted(entry)
        ? QString()
        : NVLocalized("POSITION_BALANCE_NO_RATE").arg(MissingValue::orDash(originalCurrency(entry)));
}

void show(QLabel *label, const Decimal &amount, const QString &reason, int amountPixelSize)
{
    // Bold, size and wrap are set for both cases, so a label that showed a reason can show an
    // amount again.
    QFont font = label->font();
    font.setBold(reason.isEmpty());
    font.setPixelSize(reason.isEmpty() ? amountPixelSize : reasonPixelSize);
    label->setFont(font);
    label->setWordWrap(!reason.isEmpty());
    label->setText(reason.isEmpty() ? CurrencyFormat::money(amount) : reason);
}

} // namespace PositionFigure
