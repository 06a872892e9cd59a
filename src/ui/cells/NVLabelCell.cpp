/*
 * Builds a table row whose content is one word-wrapping label. Setting the text joins two coloured
 * runs into one attributed string, hands it to the label, then aligns and resizes the label.
 */
#include "ui/cells/NVLabelCell.h"

#include "platform/NVLocalized.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"

namespace {

constexpr int noteSize = 12;

QFont noteFont()
{
    QFont font;
    font.setPixelSize(noteSize);
    return font;
}

} // namespace

NVLabelCell::NVLabelCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_infoLabel(new AttributedLabel(contentView()))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    m_infoLabel->setWordWrap(true);
    CellLabels::stack(contentView(), {m_infoLabel});
}

void NVLabelCell::setInfoLabelText(const QString &text)
{
    m_infoLabel->setAttributedText(buildAttributedStringForInfoLabel(text));
    m_infoLabel->setAlignment(Qt::AlignJustify | Qt::AlignVCenter);
    // Comes last, so that the size is taken from the text just set.
    m_infoLabel->sizeToFit();
}

AttributedString NVLabelCell::buildAttributedStringForInfoLabel(const QString &text)
{
    AttributedString note;
    // Nothing is put between the two runs, so a space or colon after the heading has to come from
    // the localized string or from the start of text.
    note.append(NVLocalized("NOTE"), BrandPalette::brandGreen(), noteFont());
    note.append(text, BrandPalette::captionGray(), noteFont());
    return note;
}
