/*
 * Stacks a caption over a date. setDate keeps the full QDateTime for date() and shows only its
 * formatted text; the caption is filled by the caller through lineLabel().
 */
#include "ui/cells/GenericDateCell.h"

#include "ui/cells/CellLabels.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

GenericDateCell::GenericDateCell(QWidget *parent)
    : CollectionViewCell(identifier, parent),
      m_lineLabel(CellLabels::caption(contentView())),
      m_lineDate(CellLabels::value(contentView(), BrandPalette::brandGreen()))
{
    CellLabels::stack(contentView(), {m_lineLabel, m_lineDate});
}

void GenericDateCell::setDate(const QDateTime &date)
{
    m_date = date;
    m_lineDate->setText(DateNorvik::toStringWithAppFormat(date));
}
