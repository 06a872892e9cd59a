/*
 * Answers height questions from the table's own settings unless a subclass overrides them;
 * automaticDimension is passed on as it is, for the table to resolve.
 */
#include "platform/lists/TableViewDelegate.h"

#include "platform/lists/TableView.h"

int TableViewDelegate::heightForRowAtIndexPath(TableView *tableView, const IndexPath &)
{
    return tableView->rowHeight();
}

int TableViewDelegate::estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &)
{
    return tableView->estimatedRowHeight();
}

int TableViewDelegate::heightForHeaderInSection(TableView *tableView, int)
{
    return tableView->sectionHeaderHeight();
}

int TableViewDelegate::heightForFooterInSection(TableView *tableView, int)
{
    return tableView->sectionFooterHeight();
}
