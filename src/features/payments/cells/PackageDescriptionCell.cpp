/*
 * Shows a package's name, duration and amount as titled rows on top of the base cell's item
 * handling. The constructor makes the labels, hides the base's centred line and settles the title
 * column. Setup then reads the package, sets the texts and lays the rows out.
 */
#include "features/payments/cells/PackageDescriptionCell.h"

#include "ui/format/CurrencyFormat.h"

#include <QLabel>

PackageDescriptionCell::PackageDescriptionCell(const QString &reuseIdentifier, QWidget *parent)
    : ItemDescriptionCell(reuseIdentifier, parent),
      m_labelName(makeTitleLabel("Payments.Recharge.Package.Name")),
      m_labelNameValue(makeValueLabel()),
      m_labelDuration(makeTitleLabel("Payments.Recharge.Package.Duration")),
      m_labelDurationValue(makeValueLabel()),
      m_labelAmount(makeTitleLabel("Payments.Recharge.Package.Amount")),
      m_labelAmountValue(makeValueLabel())
{
    label()->hide();
    computeTitleWidth();
}

void PackageDescriptionCell::setup()
{
    ItemDescriptionCell::setup();
    using Package = std::shared_ptr<IBMChoicePackageWrapper>;
    const QVariant bound = isBound() ? parameterValues()->value(key()) : QVariant();
    Package package = bound.value<Package>();
    if (!package)
        package = item().value<Package>();
    if (!package)
        return;
    m_labelNameValue->setText(package->description());
    m_labelDurationValue->setText(package->nrMonth);
    m_labelAmountValue->setText(CurrencyFormat::formatAsSignedWithCurrency(package->loadAmount, QStringLiteral("MZN")));
    // The new name may wrap to another height, which moves the rows below it, so new texts need a
    // new layout even at an unchanged size.
    layoutSubviews();
}

int PackageDescriptionCell::expectedHeightForItem(const QVariant &item, int width)
{
    return expectedRowsHeight(item, width, 2);
}

void PackageDescriptionCell::layoutSubviews()
{
    ItemDescriptionCell::layoutSubviews();
    const int first = boundFirstRowHeight();
    placeRow(m_labelName, m_labelNameValue, 10, first);
    // With a first row of 24 the rows start at 10, 34 and 58 and the last ends at 82; a name twice
    // as high pushes the lower two down by 24.
    placeRow(m_labelDuration, m_labelDurationValue, 10 + first, 24);
    placeRow(m_labelAmount, m_labelAmountValue, 10 + first + 24, 24);
}
