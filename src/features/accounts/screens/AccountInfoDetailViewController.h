/*
 * Declares a modal list screen that feeds its own table: it is both the data source and the
 * delegate, so row count, cells and heights come from one object. The presenter chooses the
 * content by handing over a sender string and an account before the sheet is shown, and the
 * private sender test then tells the two kinds of sheet apart.
 */
#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <memory>

class BankAccountWrapper;
class NavigationBar;
class SessionCalls;
class TableView;

// The contact sheet of an account's branch: the account manager's name, e-mail and mobile phone, or the
// branch's name, address, postal code, phone and fax. Presented modally with a bar of its own.
class AccountInfoDetailViewController : public GenericViewController,
                                        public TableViewDataSource,
                                        public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 100;
    static constexpr int ownBarHeight = 64;
    static inline const QString managerSender = QStringLiteral("manager");
    static inline const QString dependencySender = QStringLiteral("dependency");

    explicit AccountInfoDetailViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~AccountInfoDetailViewController() override;

    QString sender() const { return m_sender; }
    void setSender(const QString &sender) { m_sender = sender; }
    const std::shared_ptr<BankAccountWrapper> &account() const { return m_account; }
    // The sheet shares ownership of the record, so the record outlives a change of account in the
    // presenter while the sheet is open.
    void setAccount(const std::shared_ptr<BankAccountWrapper> &account) { m_account = account; }

    TableView *tableView() const { return m_tableView; }
    NavigationBar *ownBar() const { return m_ownBar; }
    QAction *closeItem() const { return m_closeItem; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *, const IndexPath &) override { return rowHeight; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // An exact, case-sensitive match: an empty or unknown sender is simply not the manager.
    bool isManager() const { return m_sender == managerSender; }

    QString m_sender;
    std::shared_ptr<BankAccountWrapper> m_account;
    NavigationBar *m_ownBar = nullptr;
    QAction *m_closeItem = nullptr;
    TableView *m_tableView = nullptr;
};
