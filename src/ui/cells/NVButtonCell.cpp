/*
 * Turns a click on the row's button into a call to the delegate. The cell passes itself along, so
 * one delegate can serve several button rows and tell them apart.
 */
#include "ui/cells/NVButtonCell.h"

#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/cells/NVButtonCellDelegate.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QVBoxLayout>

NVButtonCell::NVButtonCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_button(new ZELUIButton(contentView()))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    // Only the starting look: a screen can restyle the button through button().
    m_button->setCornerRadius(7);
    m_button->setTitleColor(BrandPalette::lightBackground());
    m_button->setNormalBackgroundColor(BrandPalette::brandGreen());
    m_button->setHighlitedBackgroundColor(BrandPalette::secondaryGreen());
    m_button->setMinimumHeight(44);
    CellLabels::stack(contentView(), {m_button});
    connect(m_button, &QPushButton::clicked, this, &NVButtonCell::buttonPressed);
}

void NVButtonCell::setButtonText(const QString &text)
{
    m_button->setText(View::buttonTitle(text));
}

void NVButtonCell::buttonPressed()
{
    // Without a delegate the press has no effect.
    if (m_delegate)
        m_delegate->didPressButtonOn(this);
}
