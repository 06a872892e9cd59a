#pragma once

class NVButtonPickerStyleCell;

// Told by an NVButtonPickerStyleCell when its button is pressed.
class NVButtonPickerStyleDelegate
{
public:
    virtual ~NVButtonPickerStyleDelegate() = default;

    virtual void didPressBtn(NVButtonPickerStyleCell *cell) = 0;
};
