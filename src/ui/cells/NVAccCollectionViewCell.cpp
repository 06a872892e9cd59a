/*
 * Shows account labels in a collection cell; the caption starts as the localized SOURCE_ACCOUNT
 * text until setLabelText replaces it.
 */
#include "ui/cells/NVAccCollectionViewCell.h"

#include "platform/NVLocalized.h"

#include <QLabel>

NVAccCollectionViewCell::NVAccCollectionViewCell(QWidget *parent)
    : CollectionViewCell(identifier, parent),
      m_labels(contentView())
{
    m_labels.simpleInfoLabel->setText(NVLocalized("SOURCE_ACCOUNT"));
}

void NVAccCollectionViewCell::setLabelText(const QString &text)
{
    m_labels.simpleInfoLabel->setText(text);
}
