#pragma once

#include "features/accounts/screens/AccountSelectorViewControllerDelegate.h"
#include "features/accounts/screens/MovementListScreen.h"

#include <memory>

class AccountBand;
class AccountMovementsWrapper;
class BankAccountResponseWrapper;
class BankAccountWrapper;
class Error;
class MovementWrapper;
class QLabel;
class SessionCalls;
class ZELUIButton;

// The movements of one of the customer's accounts (credit accounts when the menu item 70 opened it), a page at
// a time by the server's cursor, under an account header that opens the picker. One next page runs at a time,
// and a reply of an earlier load (another account, a filter, a retry) changes nothing.
class AccountMovementsListViewController : public MovementListScreen, public AccountSelectorViewControllerDelegate
{
    Q_OBJECT

public:
    static constexpr int liabilitiesMenuItem = 70;
    static constexpr int accountBandHeight = 70;

    explicit AccountMovementsListViewController(SessionCalls &calls, QWidget *parent = nullptr);

    bool assets() const { return m_assets; }
    ZELUIButton *accNumberBtn() const { return m_accNumberBtn; }
    QLabel *availableBalanceLabel() const { return m_availableBalanceLabel; }
    QWidget *accountHeader() const { return m_header; }
    const std::shared_ptr<BankAccountWrapper> &selectedAccount() const { return m_selectedAccount; }
    const QList<std::shared_ptr<MovementWrapper>> &movements() const { return m_movements; }

    // Appends the next page to the rows; an empty page ends the paging.
    void appendPage(const std::shared_ptr<AccountMovementsWrapper> &page);

    void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) override;
    void didChooseFilters(const QVariantMap &filters) override;
    void didPressMovement(const std::shared_ptr<BaseWrapper> &mov, const QRect &rect) override;

    void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    int rowCount() const override { return int(m_movements.size()); }
    std::shared_ptr<BaseWrapper> rowAt(int row) const override;
    void filterButtonPressed() override;

private:
    void loadAccounts();
    void accountsFailed();
    void getMovsForAcc(const std::shared_ptr<BankAccountWrapper> &account);
    // The account whose movements show, and its balance in the header.
    void showBalance(const std::shared_ptr<BankAccountWrapper> &account);
    // Asks for a first page (the account's, or a filtered one) as a new load.
    void loadFirstPage(bool filtered);
    void loadNextPage();
    void showFirstPage(const std::shared_ptr<AccountMovementsWrapper> &page);
    void firstPageFailed();
    void didPressBtnOnEmptyView();
    void reload();
    void layoutViews();

    bool m_assets = true;
    std::shared_ptr<BankAccountResponseWrapper> m_bankAccResponse;
    QList<std::shared_ptr<BankAccountWrapper>> m_accounts;
    std::shared_ptr<BankAccountWrapper> m_selectedAccount;
    QList<std::shared_ptr<MovementWrapper>> m_movements;
    std::shared_ptr<AccountMovementsWrapper> m_movResponse;
    QVariantMap m_filter;
    bool m_lastMovements = false;
    bool m_accountError = false;
    // Raised by every accounts load; replies of an older one are dropped.
    bool m_nextPageRunning = false;

    QWidget *m_header = nullptr;
    AccountBand *m_accountBand = nullptr;
    ZELUIButton *m_accNumberBtn = nullptr;
    QLabel *m_availableBalanceLabel = nullptr;
};
