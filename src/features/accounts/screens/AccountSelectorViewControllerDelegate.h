#pragma once

#include <memory>

class BankAccountWrapper;

// Told of the account the customer chose in the account picker.
class AccountSelectorViewControllerDelegate
{
public:
    virtual ~AccountSelectorViewControllerDelegate() = default;
    virtual void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) = 0;
};
