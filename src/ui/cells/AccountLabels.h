#pragma once

#include <memory>

class BankAccountWrapper;
class QLabel;
class QWidget;

// The content of the account cells: a gray caption, the account's own name in black and its number in brand
// green, both as the server sent them (no number mask).
class AccountLabels
{
public:
    explicit AccountLabels(QWidget *contentView);

    std::shared_ptr<const BankAccountWrapper> account() const { return m_account; }
    // Shows the account; none empties both lines.
    void setAccount(std::shared_ptr<const BankAccountWrapper> account);

    QLabel *simpleInfoLabel;
    QLabel *productNameLabel;
    QLabel *accountNumberLabel;

private:
    std::shared_ptr<const BankAccountWrapper> m_account;
};
