/*
 * Fills a white cell with one rounded green button; it styles and tags the button but connects
 * nothing, so the user of the cell handles the click through button().
 */
#include "features/accounts/cells/ReceiptButtonCell.h"

#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>

ReceiptButtonCell::ReceiptButtonCell(QWidget *parent)
    : CollectionViewCell(identifier, parent),
      m_button(new ZELUIButton(contentView()))
{
    setBackgroundColor(Qt::white);
    View::setTag(m_button, buttonTag);
    m_button->setCornerRadius(10);
    m_button->setTitleColor(Qt::white);
    m_button->setNormalBackgroundColor(BrandPalette::brandGreen());
    m_button->setNormalBorderColor(BrandPalette::brandGreen());
    m_button->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    m_button->setHighlitedBorderColor(BrandPalette::lightBackground());
    auto *layout = new QHBoxLayout(contentView());
    // A content area of 300 by 64 leaves the button 260 by 44.
    layout->setContentsMargins(20, 10, 20, 10);
    layout->addWidget(m_button);
}
