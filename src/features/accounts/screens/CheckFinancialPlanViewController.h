/*
 * Declares a screen that is its table's data source and delegate at once, and also the receiver of
 * the account picker's choice. The account list, the account in view and that account's plan rows
 * are separate members, so a change of account has to bring the rows along or the bar and the
 * table would speak of different accounts. The widget base stands first among the bases, as Qt's
 * moc requires of a class with several.
 */
#pragma once

#include "app/base/GenericViewController.h"
#include "features/accounts/screens/AccountSelectorViewControllerDelegate.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <memory>

class AccountBand;
class BankAccountResponseWrapper;
class BankAccountWrapper;
class FinancialPlanWrapper;
class SessionCalls;
class TableView;
class ZELUIButton;

// The instalment plan of one of the customer's credit accounts, the first one at first; the account bar opens
// the picker of the liability accounts.
class CheckFinancialPlanViewController : public GenericViewController,
                                         public TableViewDataSource,
                                         public TableViewDelegate,
                                         public AccountSelectorViewControllerDelegate
{
    Q_OBJECT

public:
    static constexpr int topViewHeight = 70;

    explicit CheckFinancialPlanViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~CheckFinancialPlanViewController() override;

    // Null until the views have been created, so a caller has to reach them after loading.
    TableView *tableView() const { return m_tableView; }
    ZELUIButton *accNumberBtn() const { return m_accNumberBtn; }
    AccountBand *topView() const { return m_topView; }
    // A reference to the screen's own member: copy the list to keep it as it is now.
    const QList<std::shared_ptr<BankAccountWrapper>> &accounts() const { return m_accounts; }
    const std::shared_ptr<BankAccountWrapper> &account() const { return m_account; }
    const QList<std::shared_ptr<FinancialPlanWrapper>> &plans() const { return m_plans; }
    bool isAccountError() const { return m_accountError; }

    // The repayment rows ("R") of a plan, in the server's order.
    static QList<std::shared_ptr<FinancialPlanWrapper>>
    parseFinancialPlanForResponse(const QList<std::shared_ptr<FinancialPlanWrapper>> &response);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();
    void setTopViewHeight(int height);
    void setupAccounts();
    void setAccounts(const QList<std::shared_ptr<BankAccountWrapper>> &accounts);
    void getFinancialPlanForAcc(const std::shared_ptr<BankAccountWrapper> &account);
    void showPlans(const QList<std::shared_ptr<FinancialPlanWrapper>> &plans);
    void didPressBtnOnEmptyView();

    AccountBand *m_topView = nullptr;
    ZELUIButton *m_accNumberBtn = nullptr;
    TableView *m_tableView = nullptr;
    // The bar's height in force, apart from the constant topViewHeight; it starts at 0.
    int m_topViewHeight = 0;

    std::shared_ptr<BankAccountResponseWrapper> m_bankAccResponse;
    QList<std::shared_ptr<BankAccountWrapper>> m_accounts;
    // Null until an account is set, so it needs a check before use.
    std::shared_ptr<BankAccountWrapper> m_account;
    QList<std::shared_ptr<FinancialPlanWrapper>> m_plans;
    // Tells a failure from a list that is merely empty; false at the start.
    bool m_accountError = false;
};
