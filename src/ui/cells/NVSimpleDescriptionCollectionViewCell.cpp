/*
 * Creates two labels in the content view and stacks them, title first. It sets no text itself:
 * callers fill the labels through the accessors.
 */
#include "ui/cells/NVSimpleDescriptionCollectionViewCell.h"

#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

NVSimpleDescriptionCollectionViewCell::NVSimpleDescriptionCollectionViewCell(QWidget *parent)
    : CollectionViewCell(QString(), parent),
      m_title(CellLabels::caption(contentView())),
      m_descr(CellLabels::value(contentView(), BrandPalette::brandGreen()))
{
    CellLabels::stack(contentView(), {m_title, m_descr});
}
