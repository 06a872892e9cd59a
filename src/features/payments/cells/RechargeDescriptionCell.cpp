/*
 * Shows a recharge option's name and amount as two titled rows, replacing the base's centred line.
 * Setup lets the base draw first, then reads the option from the item, fills the values and lays
 * the rows out. The layout depends on the cell's height as well as on the name's.
 */
#include "features/payments/cells/RechargeDescriptionCell.h"

#include "ui/format/CurrencyFormat.h"

#include <QLabel>

namespace {

// Taller cells give the rows more air.
constexpr int roomyHeight = 75;

} // namespace

RechargeDescriptionCell::RechargeDescriptionCell(QWidget *parent)
    : ItemDescriptionCell(QString::fromLatin1(identifier), parent),
      m_labelName(makeTitleLabel("Payments.Recharge.Package.Name")),
      m_labelNameValue(makeValueLabel()),
      m_labelAmount(makeTitleLabel("Payments.Recharge.Package.Amount")),
      m_labelAmountValue(makeValueLabel())
{
    label()->hide();
    computeTitleWidth();
}

void RechargeDescriptionCell::setup()
{
    ItemDescriptionCell::setup();
    const auto recharge = item().value<std::shared_ptr<IBRechargeWrapper>>();
    if (!recharge)
        return;
    m_labelNameValue->setText(recharge->description());
    m_labelAmountValue->setText(CurrencyFormat::formatAsSignedWithCurrency(recharge->amount, QStringLiteral("MZN")));
    layoutSubviews();
}

int RechargeDescriptionCell::expectedHeightForItem(const QVariant &item, int width)
{
    return expectedRowsHeight(item, width, 1);
}

void RechargeDescriptionCell::layoutSubviews()
{
    ItemDescriptionCell::layoutSubviews();
    // With a first row of 24, a cell 73 high puts the rows at 10 and 34, and one 90 high at 13 and
    // 13 + 24 + 8 = 45. A height of exactly 75 still gets the tight layout.
    const bool roomy = height() > roomyHeight;
    const int first = boundFirstRowHeight();
    const int top = roomy ? 13 : 10;
    placeRow(m_labelName, m_labelNameValue, top, first);
    placeRow(m_labelAmount, m_labelAmountValue, top + first + (roomy ? 8 : 0), 24);
}
