#pragma once

#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "ui/cells/FormCell.h"

#include <QPointer>
#include <memory>

class BankAccountWrapper;
class ChooserButton;
class NVAccPickerCellDelegate;
class QLineEdit;

// A form row that chooses one of the accounts the screen offers, showing the first; its button brings up a wheel of
// the accounts (name, number and available balance, as the pickers' cards show them) under a Cancel/Done bar. Only
// Done reports the choice.
class NVAccPickerCell : public FormCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvAccPickerCell";
    // The tag of the wheel a press brings up.
    static constexpr int pickerTag = 999;

    explicit NVAccPickerCell(QWidget *parent = nullptr);

    ChooserButton *pickerButton() const { return m_pickerButton; }
    const QList<std::shared_ptr<BankAccountWrapper>> &accList() const { return m_accList; }
    // Null when there is none to choose.
    std::shared_ptr<BankAccountWrapper> account() const { return m_account; }

    // The accounts to choose from; shows the first, without reporting it.
    void setAccList(const QList<std::shared_ptr<BankAccountWrapper>> &accounts);
    // Shows the account the form holds, without reporting it: a row made again, or a recycled one, shows the
    // record's choice rather than the first account.
    void setAccount(std::shared_ptr<BankAccountWrapper> account) { showAccount(std::move(account)); }

    // Not owned.
    NVAccPickerCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(NVAccPickerCellDelegate *delegate) { m_delegate = delegate; }

    QLineEdit *pickerTextField() const { return m_pickerTextField; }
    InputView *inputView() const { return m_inputView; }

    void accBtnPressed();
    // The toolbar's Done; its Cancel only closes the wheel.
    void doneTouched();

private:
    void showAccount(std::shared_ptr<BankAccountWrapper> account);

    ChooserButton *m_pickerButton;
    QList<std::shared_ptr<BankAccountWrapper>> m_accList;
    std::shared_ptr<BankAccountWrapper> m_account;
    NVAccPickerCellDelegate *m_delegate = nullptr;
    QPointer<QLineEdit> m_pickerTextField;
    QPointer<InputView> m_inputView;
    QPointer<PickerView> m_picker;
};
