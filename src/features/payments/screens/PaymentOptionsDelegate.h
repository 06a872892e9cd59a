#pragma once

class NVButtonPickerStyleCell;

// Told by the category list which category the customer chose.
class PaymentOptionsDelegate
{
public:
    virtual ~PaymentOptionsDelegate() = default;

    // The chosen row; its button carries the category's text as title.
    virtual void didSelectOption(NVButtonPickerStyleCell *option) = 0;
};
