#pragma once

#include <memory>

class BankAccountWrapper;

// Told by an NVAccPickerCell of the account chosen with Done.
class NVAccPickerCellDelegate
{
public:
    virtual ~NVAccPickerCellDelegate() = default;

    virtual void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) = 0;
};
