#pragma once

class NVButtonCell;

// Told by an NVButtonCell when its button is pressed.
class NVButtonCellDelegate
{
public:
    virtual ~NVButtonCellDelegate() = default;

    virtual void didPressButtonOn(NVButtonCell *cell) = 0;
};
