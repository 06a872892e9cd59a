#pragma once

#include "ui/cells/FormCell.h"

class NVSegmentedCellDelegate;
class SegmentedControl;

// A form row with a choice of a few segments under its caption.
class NVSegmentedCell : public FormCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvSegmentedCell";

    explicit NVSegmentedCell(QWidget *parent = nullptr);

    SegmentedControl *segmentedControl() const { return m_segmentedControl; }
    // Replaces every segment and chooses the first.
    void setSegmentedTitles(const QStringList &titles);
    void selectSegment(qint64 index);
    qint64 currentSegmentedSelection() const;

    // Not owned.
    NVSegmentedCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(NVSegmentedCellDelegate *delegate) { m_delegate = delegate; }

    void segmentedChanged();

private:
    SegmentedControl *m_segmentedControl;
    NVSegmentedCellDelegate *m_delegate = nullptr;
};
