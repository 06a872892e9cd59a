#pragma once

#include "platform/lists/CollectionViewCell.h"

#include <memory>

class AttributedLabel;
class BankAccountWrapper;
class QLabel;
class TintedImageView;

// The account card of the pickers: the account's description and number, the available balance (the one the bank
// checks a debit against) under a caption with the currency, and a check mark that the picker tints to show the
// choice.
class OperationAccPickerCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "accountPickerCell";

    explicit OperationAccPickerCell(QWidget *parent = nullptr);

    std::shared_ptr<BankAccountWrapper> account() const { return m_account; }
    void setAccount(std::shared_ptr<BankAccountWrapper> account);

    QLabel *accountOrderLabel() const { return m_accountOrderLabel; }
    QLabel *availableBalanceTopLabel() const { return m_availableBalanceTopLabel; }
    QLabel *accountNumberLabel() const { return m_accountNumberLabel; }
    AttributedLabel *availableBalanceLabel() const { return m_availableBalanceLabel; }
    // The check mark; the screen that shows the card gives it its image and tint.
    TintedImageView *imageView() const { return m_imageView; }

private:
    std::shared_ptr<BankAccountWrapper> m_account;
    QLabel *m_accountOrderLabel;
    QLabel *m_availableBalanceTopLabel;
    QLabel *m_accountNumberLabel;
    AttributedLabel *m_availableBalanceLabel;
    TintedImageView *m_imageView;
};
