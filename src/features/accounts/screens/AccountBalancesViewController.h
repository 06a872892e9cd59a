/*
 * Declares the balances screen, which serves its own table and receives the account picker's
 * choice. Its state has two parts: what was loaded, the reply with its list, and what is shown,
 * the one account in m_balance. Picking an account changes only the second. The view pointers stay
 * null until viewDidLoad.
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
class SessionCalls;
class TableView;
class ZELUIButton;

// The balance, available balance and authorised balance of one account, under an account header that opens
// the picker with the same reply.
class AccountBalancesViewController : public GenericViewController,
                                      public TableViewDataSource,
                                      public TableViewDelegate,
                                      public AccountSelectorViewControllerDelegate
{
    Q_OBJECT

public:
    static constexpr int topViewHeight = 70;

    explicit AccountBalancesViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~AccountBalancesViewController() override;

    TableView *tableView() const { return m_tableView; }
    ZELUIButton *accNumberBtn() const { return m_accNumberBtn; }
    AccountBand *topView() const { return m_topView; }
    const std::shared_ptr<BankAccountWrapper> &balance() const { return m_balance; }

    // The base's flag, with the separators and the header that go with it.
    void setShowEmptyDataset(bool show);

    void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void getBalances();
    void updateViewForAcc(const std::shared_ptr<BankAccountWrapper> &account);
    void accountBtnPressed();
    void layoutViews();

    AccountBand *m_topView = nullptr;
    ZELUIButton *m_accNumberBtn = nullptr;
    TableView *m_tableView = nullptr;
    // Either topViewHeight or 0, as setShowEmptyDataset decides; layoutViews gives the rest of the
    // height to the table.
    int m_topViewHeight = topViewHeight;
    // Kept whole because the picker is opened with it; null until a first reply has come.
    std::shared_ptr<BankAccountResponseWrapper> m_bankAccountResp;
    // The accounts of the last reply, emptied when a call fails.
    QList<std::shared_ptr<BankAccountWrapper>> m_tableData;
    // Null before the first reply, after a failure and for an empty list; a picked account that is
    // not in the list gives an empty record instead.
    std::shared_ptr<BankAccountWrapper> m_balance;
};
