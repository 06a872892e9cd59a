#pragma once

#include "features/accounts/screens/MovementListScreen.h"

#include <memory>

class OperationResponse;
class SessionCalls;

// The customer's history in the mode of the menu item that opened it: operations paged by page number (78),
// payments as one page (67) or the statements as rows (87); nothing for any other item. Operations and payments
// can be filtered; an operation opens its detail sheet. A failed list shows the empty state with retry.
class MovementsListViewController : public MovementListScreen
{
    Q_OBJECT

public:
    enum Mode { None = 0, Payments = 67, Operations = 78, Statements = 87 };
    static constexpr int paymentsPageSize = 20;

    explicit MovementsListViewController(SessionCalls &calls, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    unsigned filterType() const { return m_filterType; }
    int page() const { return m_page; }
    const QList<std::shared_ptr<BaseWrapper>> &movements() const { return m_movements; }

    void didChooseFilters(const QVariantMap &filters) override;
    void didPressMovement(const std::shared_ptr<BaseWrapper> &mov, const QRect &rect) override;

    void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    int rowCount() const override { return int(m_movements.size()); }
    std::shared_ptr<BaseWrapper> rowAt(int row) const override { return m_movements.value(row); }
    void filterButtonPressed() override;

private:
    void load();
    void getOperationsHistory();
    void getPaymentsHistory();
    void getStatements();
    void loadNextPage();
    // The status or channel list for the filter form, once.
    void loadResources();
    // A first page or list failed: no rows, no paging, the empty state with the reason and retry.
    void listFailed();
    // Before a first-page load, which supersedes the loads before it.
    void beginLoad();

    Mode m_mode = None;
    unsigned m_filterType = 0;
    QList<std::shared_ptr<BaseWrapper>> m_movements;
    std::shared_ptr<OperationResponse> m_serviceResponse;
    int m_page = 1;
    QVariantMap m_filters;
    QList<std::shared_ptr<BaseWrapper>> m_resourcesList;
    bool m_nextPageRunning = false;
};
