/*
 * Shows one bank account as a card: description and number at the top, available balance at the
 * bottom, with an image in the upper right corner. The constructor lays out the parts once, and
 * setAccount() rewrites every text from the account it is given, so the cell can be filled again
 * and again.
 */
#include "features/accounts/OperationAccPickerCell.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/View.h"
#include "ui/format/AttributedStringNorvik.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int checkMarkSize = 24;

} // namespace

OperationAccPickerCell::OperationAccPickerCell(QWidget *parent)
    : CollectionViewCell(identifier, parent),
      m_accountOrderLabel(View::plainLabel(contentView(), 18, Qt::black)),
      m_availableBalanceTopLabel(View::plainLabel(contentView(), 14, BrandPalette::captionGray())),
      m_accountNumberLabel(View::plainLabel(contentView(), 16, BrandPalette::brandGreen())),
      m_availableBalanceLabel(new AttributedLabel(contentView())),
      m_imageView(new TintedImageView(contentView()))
{
    setBackgroundColor(Qt::white);
    QFont balanceFont = m_availableBalanceLabel->font();
    balanceFont.setPixelSize(22);
    m_availableBalanceLabel->setFont(balanceFont);
    m_imageView->setFixedSize(checkMarkSize, checkMarkSize);

    auto *layout = new QGridLayout(contentView());
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setVerticalSpacing(2);
    layout->addWidget(m_accountOrderLabel, 0, 0);
    layout->addWidget(m_imageView, 0, 1, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(m_accountNumberLabel, 1, 0, 1, 2);
    // Row 2 holds no widget. It absorbs the spare height, which keeps the balance caption and
    // figure at the bottom however tall the cell is.
    layout->setRowStretch(2, 1);
    layout->addWidget(m_availableBalanceTopLabel, 3, 0, 1, 2);
    layout->addWidget(m_availableBalanceLabel, 4, 0, 1, 2);
    layout->setColumnStretch(0, 1);
}

void OperationAccPickerCell::setAccount(std::shared_ptr<BankAccountWrapper> account)
{
    m_account = std::move(account);
    // A null account is replaced by a default-constructed one, so the labels are overwritten
    // instead of keeping the previous account's details.
    const BankAccountWrapper shown = m_account ? *m_account : BankAccountWrapper();
    m_accountOrderLabel->setText(shown.accountDescription);
    const QString currency = shown.currency.isEmpty() ? QStringLiteral("-") : shown.currency;
    // The currency goes into the caption's place marker, so the translated text needs one; the
    // balance below is then formatted without a currency.
    m_availableBalanceTopLabel->setText(NVLocalized("AVAILABLE_BALANCE").arg(currency));
    m_accountNumberLabel->setText(shown.accountNumber);
    m_availableBalanceLabel->setAttributedText(
        AttributedStringNorvik::formatValueString(Decimal::exactFromString(shown.availableBalance)));
}
