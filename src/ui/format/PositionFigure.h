#pragma once

#include <QList>
#include <QString>

#include <memory>

class AccountAssetWrapper;
class Decimal;
class QLabel;

// The figures of an integrated position as screens show them. The bank sums only the entries it could convert:
// an entry that came without a converted amount (no exchange rate for its currency) leaves its total unknown,
// and the screen says so rather than show a sum that leaves the entry out.
namespace PositionFigure {

// Why the total of these entries cannot be worked out: the currencies the bank had no rate for; empty when every
// entry was converted.
QString totalUnknownReason(const QList<std::shared_ptr<AccountAssetWrapper>> &entries);
// Why the entry's converted balance is missing; empty when it came.
QString balanceUnknownReason(const AccountAssetWrapper &entry);
// The amount's money text in bold at amountPixelSize or, with a reason, the reason in smaller plain type.
void show(QLabel *label, const Decimal &amount, const QString &reason, int amountPixelSize);

} // namespace PositionFigure
