#pragma once

#include <QVariant>

class DropdownPickerOverlayView;

// The screen that opened a drop-down picker: it hears of the item the customer confirmed and of the close.
class DropdownPickerOverlayViewDelegate
{
public:
    virtual ~DropdownPickerOverlayViewDelegate() = default;

    // Done on a row: its item and index.
    virtual void dropdownPickerOverlayDidSelectItem(DropdownPickerOverlayView *overlay, const QVariant &item,
                                                    int index) = 0;
    // The overlay has left the screen, after Done or Cancel.
    virtual void dropdownPickerOverlayDidClose(DropdownPickerOverlayView *overlay) = 0;
};
