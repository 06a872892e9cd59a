#pragma once

#include "platform/lists/IndexPath.h"
#include "platform/lists/ScrollViewDelegate.h"
#include "platform/lists/SwipeAction.h"

#include <QList>

class QWidget;
class TableView;
class TableViewCell;

// How a table lays out and answers taps. Every operation is optional; the defaults follow the table's own
// settings (rowHeight, sectionHeaderHeight, ...).
class TableViewDelegate : public ScrollViewDelegate
{
public:
    // TableView::automaticDimension: the row is as high as its cell's content asks.
    virtual int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
    // Used for automatic rows until their cells have been measured.
    virtual int estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
    // TableView::automaticDimension: 28 points when the section has a title, else none.
    virtual int heightForHeaderInSection(TableView *tableView, int section);
    virtual int heightForFooterInSection(TableView *tableView, int section);
    // A new view, which the table owns; null shows the section's title.
    virtual QWidget *viewForHeaderInSection(TableView *, int) { return nullptr; }
    virtual QWidget *viewForFooterInSection(TableView *, int) { return nullptr; }

    // Just before the row comes on screen; lists that load page by page ask for the next page here.
    virtual void willDisplayCell(TableView *, TableViewCell *, const IndexPath &) {}
    virtual void didSelectRowAtIndexPath(TableView *, const IndexPath &) {}
    virtual void didDeselectRowAtIndexPath(TableView *, const IndexPath &) {}

    // The buttons that swiping the row to the left uncovers, the first at the right edge; none by default.
    virtual QList<SwipeAction> trailingSwipeActionsForRowAtIndexPath(TableView *, const IndexPath &) { return {}; }
};
