/*
 * Shows a centred message under a 60 by 60 icon; text and icon are set by separate calls, so a
 * reused cell needs both to drop its previous outcome.
 */
#include "features/transfers/cells/NVTransferResultCell.h"

#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>
#include <QVBoxLayout>

NVTransferResultCell::NVTransferResultCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_messageLabel(CellLabels::value(contentView(), BrandPalette::brandGreen())),
      m_iconImageView(new TintedImageView(contentView()))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_iconImageView->setFixedSize(60, 60);
    QVBoxLayout *stack = CellLabels::stack(contentView(), {m_iconImageView, m_messageLabel});
    // The layout finds the icon only once it has been added, so the alignment comes after the
    // stack is built.
    stack->setAlignment(m_iconImageView, Qt::AlignHCenter);
    stack->setContentsMargins(CellLabels::margin, 20, CellLabels::margin, 20);
    stack->setSpacing(12);
}

void NVTransferResultCell::setMessageText(const QString &text)
{
    m_messageLabel->setText(text);
}

void NVTransferResultCell::setIconImageViewWithCode(const QString &code)
{
    // Only pendingCode picks the pending icon; an empty or unknown code falls to icon_selected,
    // the same as a finished transfer.
    m_iconName = !code.isEmpty() && code == QLatin1String(pendingCode) ? QStringLiteral("icon_transfer_pending")
                                                                       : QStringLiteral("icon_selected");
    m_iconImageView->setImage(imageNamed(m_iconName));
}
