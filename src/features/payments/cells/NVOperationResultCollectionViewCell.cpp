#include "features/payments/cells/NVOperationResultCollectionViewCell.h"

#include "features/payments/PaymentParameterKey.h"
#include "platform/views/ImageNamed.h"
#include "ui/cells/CellLabels.h"
#include "ui/controls/TintedImageView.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QVBoxLayout>

NVOperationResultCollectionViewCell::NVOperationResultCollectionViewCell(QWidget *parent)
    : CollectionViewCell(QString::fromLatin1(identifier), parent),
      m_messageLabel(CellLabels::value(contentView(), BrandPalette::brandGreen())),
      m_iconImageView(new TintedImageView(contentView()))
{
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_iconImageView->setFixedSize(40, 40);
    QVBoxLayout *stack = CellLabels::stack(contentView(), {m_iconImageView, m_messageLabel});
    stack->setAlignment(m_iconImageView, Qt::AlignHCenter);
    stack->setContentsMargins(CellLabels::margin, 4, CellLabels::margin, 4);
    stack->setSpacing(4);
    setCode(QString());
}

void NVOperationResultCollectionViewCell::setMessage(const QString &message)
{
    m_message = message;
    m_messageLabel->setText(message);
}

void NVOperationResultCollectionViewCell::setCode(const QString &code)
{
    m_code = code;
    m_iconName = !code.isEmpty() && code == PaymentParameterKey::signedOperationCreated
        ? QStringLiteral("icon_transfer_pending")
        : QStringLiteral("icon_selected");
    m_iconImageView->setImage(imageNamed(m_iconName));
}
