/*
 * Fills a cell's content view with a stack of three labels, then writes an account's description
 * and number into the lower two; the caption on top is left for the cell to set.
 */
#include "ui/cells/AccountLabels.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

AccountLabels::AccountLabels(QWidget *contentView)
    : simpleInfoLabel(CellLabels::caption(contentView)),
      productNameLabel(CellLabels::value(contentView, Qt::black)),
      accountNumberLabel(CellLabels::value(contentView, BrandPalette::brandGreen()))
{
    CellLabels::stack(contentView, {simpleInfoLabel, productNameLabel, accountNumberLabel});
}

void AccountLabels::setAccount(std::shared_ptr<const BankAccountWrapper> account)
{
    // The parameter is empty after the move, so the lines below read m_account.
    m_account = std::move(account);
    productNameLabel->setText(m_account ? m_account->accountDescription : QString());
    accountNumberLabel->setText(m_account ? m_account->accountNumber : QString());
}
