/*
 * Wraps a segmented control in a form row. The control holds the selection and the row keeps no
 * copy of it. A change reaches the delegate, if one is set, with the row as sender, so that the
 * delegate can read the new index from it.
 */
#include "ui/cells/NVSegmentedCell.h"

#include "platform/views/SegmentedControl.h"
#include "ui/cells/NVSegmentedCellDelegate.h"
#include "ui/style/BrandPalette.h"

NVSegmentedCell::NVSegmentedCell(QWidget *parent)
    : FormCell(identifier, parent),
      m_segmentedControl(new SegmentedControl(contentView()))
{
    m_segmentedControl->setTintColor(BrandPalette::brandGreen());
    stack(m_segmentedControl);
    connect(m_segmentedControl, &SegmentedControl::valueChanged, this, &NVSegmentedCell::segmentedChanged);
}

void NVSegmentedCell::setSegmentedTitles(const QStringList &titles)
{
    m_segmentedControl->setTitles(titles);
}

void NVSegmentedCell::selectSegment(qint64 index)
{
    m_segmentedControl->setSelectedSegmentIndex(int(index));
}

qint64 NVSegmentedCell::currentSegmentedSelection() const
{
    return m_segmentedControl->selectedSegmentIndex();
}

void NVSegmentedCell::segmentedChanged()
{
    if (m_delegate)
        m_delegate->didSegmentedChangeValue(this);
}
