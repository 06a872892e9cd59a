#pragma once

#include "app/base/GenericViewController.h"
#include "app/shared/RequestResponseDelegate.h"
#include "features/accounts/cells/ForeignCoinRequestCellDelegate.h"
#include "features/accounts/screens/BranchesDelegate.h"
#include "platform/Decimal.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/cells/NVButtonCellDelegate.h"
#include "ui/cells/NVButtonPickerStyleDelegate.h"
#include "ui/cells/NVPickerCellDelegate.h"
#include "ui/controls/TextFieldEditDelegate.h"

#include <memory>

class BankBranchWrapper;
class Call;
class ForexWrapper;
class SessionCalls;
class TableView;

// The foreign-currency request: currency, amount, the bank's simulation, the withdrawal branch and
// the confirmation, whose reply the result screen shows. Changing the currency or the amount drops the
// simulation, and only an amount with its simulation shown is confirmed; CLEAN and a new request clear amount and
// simulation and keep currency and branch.
class ForeignCoinRequestViewController : public GenericViewController,
                                         public TableViewDataSource,
                                         public TableViewDelegate,
                                         public NVPickerCellDelegate,
                                         public NVButtonCellDelegate,
                                         public NVButtonPickerStyleDelegate,
                                         public BranchesDelegate,
                                         public ForeignCoinRequestCellDelegate,
                                         public RequestResponseDelegate,
                                         public TextFieldEditDelegate
{
    Q_OBJECT

public:
    enum Row { coinRow, amountRow, simulationRow, branchRow, noteRow, confirmRow, cleanRow, rowCount };

    explicit ForeignCoinRequestViewController(SessionCalls &calls, QWidget *parent = nullptr);

    void setCoinList(const QList<std::shared_ptr<ForexWrapper>> &coins) { m_coinList = coins; }
    const QString &selectedCoin() const { return m_selectedCoin; }
    void setSelectedCoin(const QString &coin) { m_selectedCoin = coin; }
    // The amount typed; NaN while the field is empty.
    const Decimal &amount() const { return m_amount; }
    const Decimal &amountValue() const { return m_amountValue; }
    const Decimal &commission() const { return m_commission; }
    const Decimal &totalValue() const { return m_totalValue; }
    const std::shared_ptr<BankBranchWrapper> &selectedDependency() const { return m_selectedDependency; }
    // Whether the request is on its way, or waits for the answer to the question before an identical one.
    bool isRequesting() const;
    TableView *tableView() const { return m_tableView; }

    QStringList stringsFromCoins() const;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void didSelectOption(const QVariant &option, NVPickerCell *cell) override;
    void didPressBtn(NVButtonPickerStyleCell *cell) override;
    void didPressButtonOn(NVButtonCell *cell) override;
    void didPressCalcBtn(ZELUIButton *button) override;
    void didSelectBranch(const std::shared_ptr<BankBranchWrapper> &branch) override;
    void didPressNewRequest(bool hadReply) override;
    // The amount is typed as on the other forms (AmountEntry).
    bool shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                       const QString &replacement) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadBranches(bool openPicker);
    void takeBranches(const QList<std::shared_ptr<BankBranchWrapper>> &branches);
    void validateValue();
    void requestCoin();
    void resetSimulation();
    void showSimulation();
    bool figuresShown() const;
    void cleanAll();

    TableView *m_tableView = nullptr;
    QList<std::shared_ptr<ForexWrapper>> m_coinList;
    QString m_selectedCoin;
    Decimal m_amount = Decimal::nan();
    Decimal m_amountValue;
    Decimal m_commission;
    Decimal m_totalValue;
    QList<std::shared_ptr<BankBranchWrapper>> m_branchList;
    std::shared_ptr<BankBranchWrapper> m_selectedDependency;
    // The request sent last: the confirmation is locked while it is on its way.
    std::shared_ptr<const Call> m_request;
};
