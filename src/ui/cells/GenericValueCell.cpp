/*
 * Builds a caption over a green value. The public constructor delegates to the protected one,
 * which takes the reuse identifier so that a subclass can have its own with the same labels.
 */
#include "ui/cells/GenericValueCell.h"

#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

GenericValueCell::GenericValueCell(QWidget *parent) : GenericValueCell(identifier, parent) {}

GenericValueCell::GenericValueCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent),
      m_lineLabel(CellLabels::caption(contentView())),
      m_lineValue(CellLabels::value(contentView(), BrandPalette::brandGreen()))
{
    CellLabels::stack(contentView(), {m_lineLabel, m_lineValue});
}
