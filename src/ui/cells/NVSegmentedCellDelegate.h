#pragma once

class NVSegmentedCell;

// Told by an NVSegmentedCell when the customer chooses another segment.
class NVSegmentedCellDelegate
{
public:
    virtual ~NVSegmentedCellDelegate() = default;

    virtual void didSegmentedChangeValue(NVSegmentedCell *cell) = 0;
};
