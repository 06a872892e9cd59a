#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QPointer>

#include <memory>

class BankBranchWrapper;
class BranchesDelegate;
class NVTextField;
class SessionCalls;
class TableView;

// The branch picker: the list the opener hands over, filtered in place by the search field (case and accents
// ignored), saying so when none matches; a chosen branch goes to the delegate and the picker pops.
class BranchesViewController : public GenericViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int searchHeight = 50;

    explicit BranchesViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // Pushes the picker of these branches over the screen's stack; the delegate hears the choice.
    static void pushOver(ViewController *screen, BranchesDelegate *delegate,
                         const QList<std::shared_ptr<BankBranchWrapper>> &branches);

    // Held weakly; the delegate should be a QObject (a screen).
    void setDelegate(BranchesDelegate *delegate);
    const QList<std::shared_ptr<BankBranchWrapper>> &branches() const { return m_branches; }
    void setBranches(const QList<std::shared_ptr<BankBranchWrapper>> &branches) { m_branches = branches; }
    // The branches the table shows: every branch, or those matching the search.
    const QList<std::shared_ptr<BankBranchWrapper>> &searchResults() const { return m_searchResults; }

    TableView *tableView() const { return m_tableView; }
    NVTextField *searchField() const { return m_searchField; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void filterContentForSearchText(const QString &text);

    TableView *m_tableView = nullptr;
    NVTextField *m_searchField = nullptr;
    QPointer<QObject> m_delegate;
    QList<std::shared_ptr<BankBranchWrapper>> m_branches;
    QList<std::shared_ptr<BankBranchWrapper>> m_searchResults;
};
