/*
 * Shows a number under a caption through one label that two setters write to. setNumber turns any
 * value into plain text with description, while setAttribNumber hands over text that brings its
 * own attributes. The last call decides what is on screen, but neither setter clears the other's
 * stored value, so number() and attribNumber() can differ from what is shown.
 */
#include "ui/cells/GenericNumberCell.h"

#include "platform/Decimal.h"
#include "platform/views/AttributedLabel.h"
#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

GenericNumberCell::GenericNumberCell(QWidget *parent)
    : CollectionViewCell(identifier, parent),
      m_lineLabel(CellLabels::caption(contentView())),
      m_lineNumber(new AttributedLabel(contentView()))
{
    QFont font = m_lineNumber->font();
    font.setPixelSize(CellLabels::valueSize);
    m_lineNumber->setFont(font);
    m_lineNumber->setTextColor(BrandPalette::brandGreen());
    m_lineNumber->setWordWrap(true);
    CellLabels::stack(contentView(), {m_lineLabel, m_lineNumber});
}

void GenericNumberCell::setNumber(const QVariant &number)
{
    m_number = number;
    m_lineNumber->setText(description(number));
}

void GenericNumberCell::setAttribNumber(const AttributedString &number)
{
    m_attribNumber = number;
    m_lineNumber->setAttributedText(number);
}

QString GenericNumberCell::description(const QVariant &value)
{
    if (!value.isValid())
        return {};
    // Tested before the general conversion so that a Decimal is written by its own toString.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    if (value.canConvert<QString>())
        return value.toString();
    // Reached by types that have no conversion to text: a QSize, for example, shows as "QSize".
    return QString::fromLatin1(value.typeName());
}
