/*
 * Shows an amount with its currency set apart from the digits. setAmount gives the text and the
 * label's present font to a static builder, which sizes the currency from that font; a font
 * changed later therefore affects the currency only at the next setAmount.
 */
#include "ui/cells/NVAmountSimpleCell.h"

#include "platform/views/AttributedLabel.h"
#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

NVAmountSimpleCell::NVAmountSimpleCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_label(CellLabels::caption(contentView())),
      m_amountLabel(new AttributedLabel(contentView()))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    QFont font = m_amountLabel->font();
    font.setPixelSize(CellLabels::valueSize);
    m_amountLabel->setFont(font);
    m_amountLabel->setTextColor(Qt::black);
    CellLabels::stack(contentView(), {m_label, m_amountLabel});
}

void NVAmountSimpleCell::setLabelText(const QString &text)
{
    m_label->setText(text);
}

void NVAmountSimpleCell::setAmount(const QString &amount)
{
    m_amountLabel->setAttributedText(buildAttributedStringForAmountLabel(amount, m_amountLabel->font()));
}

AttributedString NVAmountSimpleCell::buildAttributedStringForAmountLabel(const QString &amount, const QFont &font)
{
    const QStringList parts = amount.split(QChar(u'\u00A0'));
    AttributedString text;
    if (parts.size() != 2) {
        text.append(amount);
        return text;
    }
    QFont currencyFont;
    // pixelSize() is -1 for a font sized in points, so the reduction is made in the unit the font
    // uses: 16 pixels become 14. The floor of 1 keeps the size positive, as QFont requires.
    if (font.pixelSize() > 0)
        currencyFont.setPixelSize(qMax(1, font.pixelSize() - 2));
    else
        currencyFont.setPointSizeF(qMax(1.0, font.pointSizeF() - 2));
    text.append(parts[0] + QChar(u'\u00A0'), QColor(Qt::black));
    text.append(parts[1], BrandPalette::captionGray(), currencyFont);
    return text;
}
