#pragma once

class ZELUIButton;

// Told by the simulation row when its calculate button is pressed.
class ForeignCoinRequestCellDelegate
{
public:
    virtual ~ForeignCoinRequestCellDelegate() = default;
    virtual void didPressCalcBtn(ZELUIButton *button) { (void)button; }
};
