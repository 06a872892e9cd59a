/*
 * Shows how an operation ended: an icon centred over a green message. The constructor stacks the
 * two and applies an empty code, so an icon is in place before a caller sets anything. Message and
 * code are then set independently, each updating its own view at once. The static height
 * calculation repeats the stack's paddings and the label's font size, so a change to the layout
 * must be made there as well.
 */
#include "features/payments/cells/NVOperationResultCollectionViewCell.h"

#include "features/payments/PaymentParameterKey.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/TextMeasure.h"
#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int resultIconSide = 40;
constexpr int resultPadding = 4;

} // namespace

NVOperationResultCollectionViewCell::NVOperationResultCollectionViewCell(QWidget *parent)
    : CollectionViewCell(QString::fromLatin1(identifier), parent),
      m_messageLabel(CellLabels::value(contentView(), BrandPalette::brandGreen())),
      m_iconImageView(new TintedImageView(contentView()))
{
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_iconImageView->setFixedSize(resultIconSide, resultIconSide);
    QVBoxLayout *stack = CellLabels::stack(contentView(), {m_iconImageView, m_messageLabel});
    stack->setAlignment(m_iconImageView, Qt::AlignHCenter);
    stack->setContentsMargins(CellLabels::margin, resultPadding, CellLabels::margin, resultPadding);
    stack->setSpacing(resultPadding);
    setCode(QString());
}

int NVOperationResultCollectionViewCell::heightFor(const QString &message, int width, int least)
{
    // The message label's font (CellLabels::value).
    QFont font;
    font.setPixelSize(CellLabels::valueSize);
    const QSize text = TextMeasure::sizeForText(message, font, width - 2 * CellLabels::margin);
    // Three paddings: above the icon, between icon and text, and below the text. A text 36 high
    // gives 3 * 4 + 40 + 36 = 88, which a least of 120 raises to 120.
    return std::max(least, 3 * resultPadding + resultIconSide + text.height());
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
