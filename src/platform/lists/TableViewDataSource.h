#pragma once

#include "platform/lists/IndexPath.h"

#include <QString>

class TableView;
class TableViewCell;

// What a table shows: its sections, rows and their cells, and section titles.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView *) { return 1; }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // A cell from dequeueReusableCell, filled for the row.
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;
    // An empty title shows no header (or footer) unless the delegate gives a view and a height.
    virtual QString titleForHeaderInSection(TableView *, int) { return {}; }
    virtual QString titleForFooterInSection(TableView *, int) { return {}; }
};
