#pragma once

#include "app/base/GenericViewController.h"
#include "app/menu/NVMenuWrapper.h"
#include "features/transfers/cells/NVAccBeneCellDelegate.h"
#include "features/transfers/cells/NVPeriocityCellDelegate.h"
#include "features/transfers/models/TransferForm.h"
#include "features/transfers/screens/AddBeneficiaryDelegate.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/cells/NVAccPickerCellDelegate.h"
#include "ui/cells/NVButtonCellDelegate.h"
#include "ui/cells/NVSegmentedCellDelegate.h"
#include "ui/controls/TextFieldEditDelegate.h"

class BrandBand;
class SessionCalls;
class TableView;

// The transfer form's screen: one table whose rows show what the form's model (TransferForm) holds and report
// the customer's edits to it; Continue opens the confirmation with the model's record once it passes the model's
// checks. Only the one-off periodicity is offered: the transfer request carries a single date. The pickers offer
// the accounts the bank takes, and the amount's row shows the source's available balance.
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
    using Row = TransferForm::Row;
    enum FieldTag { destinationTag = 900, amountTag = 901, beneNameTag = 902 };

    explicit TransfersViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~TransfersViewController() override;

    // What the form holds; the account picker sets its source before the screen loads.
    TransferForm &model() { return m_form; }
    const TransferForm &model() const { return m_form; }
    // The type (item 65 scheduled, 63 inter-bank, any other intra-bank) and the title of the side menu's item.
    void typeForMenuWrapper(const NVMenuWrapper::Ptr &item);

    TableView *tableView() const { return m_tableView; }
    BrandBand *topSelectedView() const { return m_topSelectedView; }

    // The rows shown now, top to bottom: none while the accounts load.
    QList<Row> rows() const;
    IndexPath indexPathForPeriodicityCell() const;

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
    // Under the amount: the source's available balance, or in red that the amount is more than it.
    void showAvailableBalance(TableViewCell *amountCell);
    void watch(QWidget *editor);
    void textFieldDidEndEditing(QLineEdit *textField);
    void loadAccounts();
    void showError(const QString &message);
    void pushConfirmation();

    TransferForm m_form;
    TableView *m_tableView = nullptr;
    BrandBand *m_topSelectedView = nullptr;
    bool m_loadingAccounts = false;
    bool m_pushPending = false;
};
