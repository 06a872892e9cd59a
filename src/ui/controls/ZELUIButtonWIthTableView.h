#pragma once

#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/controls/ZELUIButton.h"

#include <QPointer>
#include <QStringList>

class TableView;
class ZELButtonWithTableViewDelegate;

// A button that drops a one-column list of its choices under itself, over its window, and takes the chosen text
// as its title. A press opens the list or closes the open one. The list follows the button when the content
// around it moves or scrolls, and closes when the button is hidden or scrolled out of sight.
class ZELUIButtonWIthTableView : public ZELUIButton, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int listTag = 27;
    static constexpr int rowHeight = 40;

    explicit ZELUIButtonWIthTableView(QWidget *parent = nullptr);
    ~ZELUIButtonWIthTableView() override;

    ZELButtonWithTableViewDelegate *delegate() const { return m_delegate; }
    // Not owned; it must outlive the button or be taken off it.
    void setDelegate(ZELButtonWithTableViewDelegate *delegate) { m_delegate = delegate; }

    QStringList tableData() const { return m_tableData; }
    // The first choice becomes the title and an open list shows the new choices; an empty list keeps the old
    // title and closes the open list. The same choices again change nothing.
    void setTableData(const QStringList &data);
    // The open list, or null.
    TableView *tableView() const;

    void pressedButton();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void closeList();
    void placeList();
    void followButton();

    QStringList m_tableData;
    QPointer<TableView> m_tableView;
    ZELButtonWithTableViewDelegate *m_delegate = nullptr;
};
