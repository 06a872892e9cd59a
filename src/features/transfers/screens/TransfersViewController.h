#pragma once

#include "app/base/GenericViewController.h"
#include "app/menu/NVMenuWrapper.h"
#include "features/transfers/cells/NVAccBeneCellDelegate.h"
#include "features/transfers/cells/NVPeriocityCellDelegate.h"
#include "features/transfers/screens/AddBeneficiaryDelegate.h"
#include "features/transfers/screens/NVTempTransfer.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/cells/NVAccPickerCellDelegate.h"
#include "ui/cells/NVButtonCellDelegate.h"
#include "ui/cells/NVSegmentedCellDelegate.h"
#include "ui/controls/TextFieldEditDelegate.h"

class BrandBand;
class TableView;

// The transfer form: one table whose rows follow the transfer type (intra-bank, inter-bank, scheduled), the
// owner of the destination and whether a saved beneficiary was chosen. It fills the working record as the
// customer edits and, on Continue, checks it (the NIB or IBAN of an inter-bank transfer by its check digits)
// and opens the confirmation with it. Only the one-off periodicity is offered: the transfer request carries a
// single date.
class TransfersViewController : public GenericViewController,
                                public TableViewDataSource,
                                public TableViewDelegate,
                                public NVAccBeneCellDelegate,
                                public AddBeneficiaryDelegate,
                                public NVSegmentedCellDelegate,
                                public NVButtonCellDelegate,
                                public NVAccPickerCellDelegate,
                                public NVPeriocityCellDelegate,
                                public TextFieldEditDelegate
{
    Q_OBJECT

public:
    enum class Row {
        owner,
        sourceAccount,
        destination,
        ownDestination,
        beneName,
        amount,
        description,
        periodicity,
        continueButton
    };
    enum FieldTag { destinationTag = 900, amountTag = 901, beneNameTag = 902 };

    explicit TransfersViewController(QWidget *parent = nullptr);

    const std::shared_ptr<BankAccountWrapper> &fromAccount() const { return m_fromAccount; }
    void setFromAccount(const std::shared_ptr<BankAccountWrapper> &account) { m_fromAccount = account; }
    // The type (item 65 scheduled, 63 inter-bank, any other intra-bank) and the title of the side menu's item;
    // makes the record when there is none.
    void typeForMenuWrapper(const NVMenuWrapper::Ptr &item);

    unsigned transferType() const { return m_transferType; }
    const NVTempTransfer::Ptr &tmpTransfer() const { return m_tmpTransfer; }
    qint64 selectedOwner() const { return m_selectedOwner; }
    const std::shared_ptr<BankAccountWrapper> &toAccount() const { return m_toAccount; }
    const std::shared_ptr<BeneficiaryWrapper> &beneficiary() const { return m_beneficiary; }
    const QString &beneficiaryName() const { return m_beneficiaryName; }
    TableView *tableView() const { return m_tableView; }
    BrandBand *topSelectedView() const { return m_topSelectedView; }

    // The rows shown now, top to bottom.
    QList<Row> rows() const;
    IndexPath indexPathForPeriodicityCell() const;
    // The earliest day the transfer may carry: tomorrow for a scheduled one, else today.
    QDate firstDay() const;
    // Null when the record is fine, else the text of the failure.
    QString validate() const;
    // A 14-character account number, a 21-digit NIB with its check digits, or an IBAN that carries one.
    static bool validateAccountNumber(const QString &number);
    // Whether the record's amount text is a positive amount of at most two decimals.
    static bool isAmountAboveZero(const QString &amount);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void didSegmentedChangeValue(NVSegmentedCell *cell) override;
    void didPressButtonOn(NVButtonCell *cell) override;
    void didPressBeneButton(NVAccBeneCell *cell) override;
    void didClearView() override;
    void didSelectBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary) override;
    void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) override;
    void didSelectPeriodicity(qint64 index) override;
    void didPressRegularityBtn(qint64 index) override;
    void didSelectPeriodicityDate(const QDateTime &date) override;
    void didSelectRegularityDate(const QDateTime &date) override;
    void textFieldDidEndEdit(const QString &text) override;
    bool shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                       const QString &replacement) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Begin and end of editing of the form's fields and description.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TableViewCell *cellForRow(Row row);
    void watch(QWidget *editor);
    void textFieldDidEndEditing(QLineEdit *textField);
    void setDestinationText(const QString &text);
    // The record's destination as the form shows it now.
    void rebuildDestination();
    void loadAccounts();
    void showError(const QString &message);
    void pushConfirmation();

    std::shared_ptr<BankAccountWrapper> m_fromAccount;
    unsigned m_transferType = 1;
    NVTempTransfer::Ptr m_tmpTransfer;
    qint64 m_selectedOwner = 0;
    std::shared_ptr<BankAccountWrapper> m_toAccount;
    std::shared_ptr<BeneficiaryWrapper> m_beneficiary;
    QString m_beneficiaryName;
    qint64 m_selectedPer = 0;
    qint64 m_selectedReg = 0;
    TableView *m_tableView = nullptr;
    BrandBand *m_topSelectedView = nullptr;
    bool m_loadingAccounts = false;
    bool m_pushPending = false;
};
