/*
 * Builds a white row with a caption over an amount; the texts are set from outside through the
 * label accessors.
 */
#include "features/accounts/cells/BalanceCell.h"

#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QVBoxLayout>

BalanceCell::BalanceCell(QWidget *parent)
    : TableViewCell(Style::Custom, QString::fromLatin1(identifier), parent),
      m_balanceTypeLabel(View::plainLabel(contentView(), 15, Qt::gray)),
      m_balanceLabel(View::plainLabel(contentView(), 26, BrandPalette::brandGreen()))
{
    setBackgroundColor(Qt::white);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(20, 8, 20, 8);
    layout->setSpacing(6);
    // This stretch and the one at the end share the spare height, which keeps the two labels
    // together in the vertical middle.
    layout->addStretch();
    layout->addWidget(m_balanceTypeLabel);
    layout->addWidget(m_balanceLabel);
    layout->addStretch();
}
