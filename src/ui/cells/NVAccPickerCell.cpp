/*
 * Lets the customer choose an account from a wheel and shows the choice on a button. A press
 * builds a new wheel from the current account list, and PickerInput wraps it in an input view and
 * brings it up. Done reads the wheel's row, shows that account on the button and then tells the
 * delegate, whereas setAccList and setAccount change the button without telling it.
 */
#include "ui/cells/NVAccPickerCell.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "platform/Decimal.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "ui/cells/NVAccPickerCellDelegate.h"
#include "ui/cells/PickerInput.h"
#include "ui/controls/ChooserButton.h"
#include "ui/format/AttributedStringNorvik.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLineEdit>

namespace {

// Three lines, as the account cards of the pickers show the account: the name, the number, the available balance.
constexpr int accountRowHeight = 90;

QString rowText(const BankAccountWrapper &account)
{
    const QString currency = account.currency.isNull() ? QStringLiteral("-") : account.currency;
    // The three texts are filled in by one arg call, so a "%2" inside an account's description is
    // not taken for a placeholder.
    return QStringLiteral("%1\n%2\n%3")
        .arg(account.accountDescription, account.accountNumber,
             CurrencyFormat::money(Decimal::exactFromString(account.availableBalance), currency));
}

} // namespace

NVAccPickerCell::NVAccPickerCell(QWidget *parent)
    : FormCell(identifier, parent),
      m_pickerButton(new ChooserButton(contentView()))
{
    m_pickerButton->setImage(imageNamed(QStringLiteral("arrow_down")));
    m_pickerButton->titleLabel()->setTextColor(BrandPalette::brandGreen());
    m_pickerButton->titleLabel()->setWordWrap(true);
    stack(m_pickerButton);
    connect(m_pickerButton, &QPushButton::clicked, this, &NVAccPickerCell::accBtnPressed);
    showAccount(nullptr);
}

// Null is accepted: the title is then built from an empty BankAccountWrapper, while account()
// still returns null.
void NVAccPickerCell::showAccount(std::shared_ptr<BankAccountWrapper> account)
{
    m_account = std::move(account);
    m_pickerButton->setAttributedTitle(
        AttributedStringNorvik::buildAttribStringForAccountDescription(m_account ? *m_account : BankAccountWrapper()));
}

void NVAccPickerCell::setAccList(const QList<std::shared_ptr<BankAccountWrapper>> &accounts)
{
    m_accList = accounts;
    // value(0) gives a null pointer for an empty list, where at(0) would be out of range.
    showAccount(m_accList.value(0));
}

void NVAccPickerCell::accBtnPressed()
{
    auto *picker = new PickerView;
    QStringList rows;
    // The rows keep the order of m_accList, because a row number is later used as an index into
    // it. The entries must not be null, since each is dereferenced here.
    for (const auto &account : m_accList)
        rows.append(rowText(*account));
    picker->setRowHeight(accountRowHeight);
    picker->setRows(rows);
    View::setTag(picker, pickerTag);
    View::setBackgroundColor(picker, BrandPalette::lightBackground());
    connect(picker, &PickerView::rowSelected, this, [this](int row) {
        if (row >= 0 && row < m_accList.size())
            m_account = m_accList.at(row);
    });
    m_picker = picker;

    // The input view of the previous press goes in as well; it is null on the first press or once
    // that view has been destroyed.
    const PickerInput input = PickerInput::make(contentView(), picker, m_inputView);
    m_pickerTextField = input.field;
    m_inputView = input.inputView;
    connect(m_inputView, &InputView::done, this, &NVAccPickerCell::doneTouched);
    PickerInput::bringUp(input);
}

void NVAccPickerCell::doneTouched()
{
    // A wheel that is already gone counts as no row. The row is checked against the list as it is
    // now, since setAccList may have shortened it while the wheel was up.
    const int row = m_picker ? m_picker->selectedRow() : -1;
    if (row < 0 || row >= m_accList.size())
        return; // nothing to choose: the wheel only closes
    showAccount(m_accList.at(row));
    if (m_delegate)
        m_delegate->didSelectAccount(m_account);
}
