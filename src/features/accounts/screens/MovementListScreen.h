#pragma once

#include "app/base/GenericViewController.h"
#include "features/accounts/FiltersViewControllerDelegate.h"
#include "features/accounts/MovementCellDelegate.h"
#include "features/accounts/screens/GrowingSheet.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <functional>
#include <memory>

class QAction;
class SessionCalls;
class TableView;

// The base of the movement lists: a table of movement cells over the movements' empty state, the filter button
// and the detail sheet that grows out of a row's arrow.
class MovementListScreen : public GenericViewController,
                           public TableViewDataSource,
                           public TableViewDelegate,
                           public MovementCellDelegate,
                           public FiltersViewControllerDelegate
{
    Q_OBJECT

public:
    explicit MovementListScreen(SessionCalls &calls, QWidget *parent = nullptr);
    ~MovementListScreen() override;

    TableView *tableView() const { return m_tableView; }
    // Null where the list shows none.
    QAction *filterBarBtn() const { return m_filterBarBtn; }
    // Whether the filter button shows that a filter leaves movements out.
    bool isFilterShownInForce() const { return m_filterInForce; }
    const GrowingSheet &sheet() const { return m_sheet; }

    QRect rectForSelf(MovementCell *cell) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    // Makes the table and its empty state, whose retry button runs retry, and the filter button when asked.
    void setupList(const std::function<void()> &retry, bool withFilter);
    virtual int rowCount() const = 0;
    virtual std::shared_ptr<BaseWrapper> rowAt(int row) const = 0;
    // The filter form of the kind over the list, with the list as its delegate, showing the filter in force.
    void presentFilters(unsigned type, const QString &currency, const QList<std::shared_ptr<BaseWrapper>> &dataList,
                        const QVariantMap &active);
    // What the filter button does.
    virtual void filterButtonPressed() = 0;
    // The filter button tells whether the filter in force (query fields as the form gives them) leaves anything out.
    void showFilterInForce(const QVariantMap &filters);
    // After a load, a list without rows shows the movements' empty text (not an earlier failure) and no retry.
    void showLoaded();
    // Presents the detail sheet growing out of the rectangle (window coordinates).
    void presentSheet(ViewController *sheet, const QRect &rect) { m_sheet.present(this, sheet, rect); }

private:
    TableView *m_tableView = nullptr;
    QAction *m_filterBarBtn = nullptr;
    bool m_filterInForce = false;
    GrowingSheet m_sheet;
};
