/*
 * Stacks three wrapping labels in a white row and leaves their texts to the users of the label
 * accessors.
 */
#include "features/accounts/cells/BranchCell.h"

#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QVBoxLayout>

BranchCell::BranchCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_branchNameLabel(View::plainLabel(contentView(), 16, BrandPalette::brandGreen())),
      m_branchAddressLabel(View::plainLabel(contentView(), 13, Qt::black)),
      m_branchCityLabel(View::plainLabel(contentView(), 12, BrandPalette::captionGray()))
{
    setBackgroundColor(Qt::white);
    setSeparatorInset(0);
    QFont bold = m_branchNameLabel->font();
    bold.setBold(true);
    m_branchNameLabel->setFont(bold);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(15, 10, 15, 10);
    layout->setSpacing(3);
    // Word wrap lets a long text take more lines instead of being cut, and the layout passes the
    // extra height on to the row's size hint. The list order is the order from top to bottom.
    for (QLabel *label : {m_branchNameLabel, m_branchAddressLabel, m_branchCityLabel}) {
        label->setWordWrap(true);
        layout->addWidget(label);
    }
}
