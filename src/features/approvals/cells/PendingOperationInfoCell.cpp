/*
 * Stacks a title label over a value label, with sizes and colours taken from a Look passed at
 * construction; callers fill in the texts through the label getters. The constructor without a
 * look delegates to the other one.
 */
#include "features/approvals/cells/PendingOperationInfoCell.h"

#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

PendingOperationInfoCell::Look PendingOperationInfoCell::detailLook()
{
    return {16, 14, BrandPalette::brandGreen(), 16, BrandPalette::captionGray()};
}

PendingOperationInfoCell::PendingOperationInfoCell(QWidget *parent) : PendingOperationInfoCell(detailLook(), parent) {}

PendingOperationInfoCell::PendingOperationInfoCell(const Look &look, QWidget *parent)
    : CollectionViewCell(QString(), parent),
      m_left(look.left),
      m_labelTitle(View::plainLabel(contentView(), look.titleSize, look.titleColor)),
      m_labelValue(View::plainLabel(contentView(), look.valueSize, look.valueColor))
{
}

void PendingOperationInfoCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    // The margins of 8 above and below take 16, so at the row height of 60 each label gets 22.
    const int half = (height() - 16) / 2;
    const int width = qMax(0, this->width() - m_left - 8);
    m_labelTitle->setGeometry(m_left, 8, width, half);
    m_labelValue->setGeometry(m_left, 8 + half, width, half);
}
