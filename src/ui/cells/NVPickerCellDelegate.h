#pragma once

class NVPickerCell;
class QVariant;

// Told by an NVPickerCell of every choice in its wheel and again on Done: the option is a QDateTime for a date
// picker, else the chosen text.
class NVPickerCellDelegate
{
public:
    virtual ~NVPickerCellDelegate() = default;

    virtual void didSelectOption(const QVariant &option, NVPickerCell *cell) = 0;
};
