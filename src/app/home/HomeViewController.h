#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/controls/ZELButtonWithTableViewDelegate.h"

#include <memory>

class DashboardWrapper;
class HomeLastMovsCell;
class HomeShortcutButton;
class IntegratedPositionWrapper;
class MovementWrapper;
class NVBadgeView;
class SessionCalls;
class TableView;
class ZELUIButtonWIthTableView;

// The first front screen after login and the screen factory's fallback: the welcome with the customer's alias,
// the totals of one currency with a button that switches between the dashboard's currencies, the last
// movements, and shortcuts to the alerts and the conversations with their counters. A failed dashboard shows a
// panel with the server's message and a retry. Once the dashboard has come, the customer's picture loads on its
// own, kept with the session. Replies of a session that has ended change nothing.
class HomeViewController : public GenericViewController,
                           public TableViewDataSource,
                           public TableViewDelegate,
                           public ZELButtonWithTableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 75;
    static constexpr int headerHeight = 30;

    explicit HomeViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~HomeViewController() override;

    // Loads the dashboard (also the retry).
    void getAllItems();

    // The last dashboard received, the currency of the totals shown and the rows of the movements table.
    const std::shared_ptr<DashboardWrapper> &home() const { return m_home; }
    QString currency() const { return m_currency; }
    const QList<std::shared_ptr<MovementWrapper>> &lastMovs() const { return m_lastMovs; }

    QLabel *nameLabel() const { return m_nameLabel; }
    ZELUIButtonWIthTableView *currencyBtn() const { return m_currencyBtn; }
    QLabel *middleViewTopLabel() const { return m_middleViewTopLabel; }
    QLabel *middleViewBottomLabel() const { return m_middleViewBottomLabel; }
    QLabel *bottomViewTopLabel() const { return m_bottomViewTopLabel; }
    QLabel *bottomViewBottomLabel() const { return m_bottomViewBottomLabel; }
    TableView *movementsTableView() const { return m_movementsTableView; }
    HomeShortcutButton *alertBtn() const { return m_alertBtn; }
    HomeShortcutButton *messagesBtn() const { return m_messagesBtn; }
    NVBadgeView *alertsBadge() const { return m_alertsBadge; }
    NVBadgeView *messagesBadge() const { return m_messagesBadge; }
    // The failure panel is the screen's empty state.
    NVEmptyView *homeEmptyView() { return emptyView(); }

    // The currency button: the totals of the position whose currency is the chosen one, ignoring case.
    void didSelectData(ZELUIButtonWIthTableView *button, const QString &data) override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupTotals();
    void setupEmptyView();
    void setupBadges();
    // The session's unread counters, which the messages and alerts screens move while home is covered.
    void showBadges();
    void layoutViews();
    void dashboardArrived(const std::shared_ptr<DashboardWrapper> &dashboard);
    void setupEmptyViewForError();
    void prepareTablesData();
    void setupView();
    void setupViewForIntegratedPos(const IntegratedPositionWrapper *position);
    void connectShortcut(HomeShortcutButton *button, const QString &screen, void (HomeViewController::*action)());
    void alertsBtnPressed();
    void messagesBtnPressed();

    std::shared_ptr<DashboardWrapper> m_home;
    QString m_currency;
    QList<std::shared_ptr<MovementWrapper>> m_lastMovs;
    bool m_loading = false; // the dashboard's request runs
    QLabel *m_nameLabel = nullptr;
    ZELUIButtonWIthTableView *m_currencyBtn = nullptr;
    QLabel *m_middleViewTopLabel = nullptr;
    QLabel *m_middleViewBottomLabel = nullptr;
    QLabel *m_bottomViewTopLabel = nullptr;
    QLabel *m_bottomViewBottomLabel = nullptr;
    TableView *m_movementsTableView = nullptr;
    // Measures a movement's row: a long description takes the lines it needs.
    HomeLastMovsCell *m_sizingCell = nullptr;
    HomeShortcutButton *m_alertBtn = nullptr;
    HomeShortcutButton *m_messagesBtn = nullptr;
    NVBadgeView *m_alertsBadge = nullptr;
    NVBadgeView *m_messagesBadge = nullptr;
};
