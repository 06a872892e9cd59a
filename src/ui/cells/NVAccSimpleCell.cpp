/*
 * Puts the account labels on the light background; setLabelText changes the caption alone and
 * leaves the account as it is.
 */
#include "ui/cells/NVAccSimpleCell.h"

#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

NVAccSimpleCell::NVAccSimpleCell(QWidget *parent) : TableViewCell(identifier, parent), m_labels(contentView())
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
}

void NVAccSimpleCell::setLabelText(const QString &text)
{
    m_labels.simpleInfoLabel->setText(text);
}
