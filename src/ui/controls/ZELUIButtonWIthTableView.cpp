/*
 * Makes a button that drops a list of strings below itself and takes the chosen one as its title.
 * m_tableView is also the state: set while the list is open, null while it is closed, which
 * pressedButton uses to toggle. The open list calls back here for its rows and for a tap on one,
 * and the AnchorTracker's signal has it moved or closed along with the button.
 */
#include "ui/controls/ZELUIButtonWIthTableView.h"

#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/View.h"
#include "ui/controls/ZELButtonWithTableViewDelegate.h"
#include "ui/views/AnchorTracker.h"

#include <QLabel>
#include <QPainterPath>

ZELUIButtonWIthTableView::ZELUIButtonWIthTableView(QWidget *parent) : ZELUIButton(parent)
{
    connect(this, &QPushButton::clicked, this, &ZELUIButtonWIthTableView::pressedButton);
    connect(new AnchorTracker(this, this), &AnchorTracker::changed, this, &ZELUIButtonWIthTableView::followButton);
}

ZELUIButtonWIthTableView::~ZELUIButtonWIthTableView()
{
    // The list lives in the parent and asks this button for its rows.
    delete m_tableView;
}

void ZELUIButtonWIthTableView::setTableData(const QStringList &data)
{
    // Equal data keeps the title chosen so far; new data puts its first entry there without
    // telling the delegate.
    if (data == m_tableData)
        return;
    m_tableData = data;
    if (data.isEmpty()) {
        closeList(); // nothing left to choose
        return;
    }
    setText(data.first());
    if (m_tableView) {
        placeList();
        m_tableView->reloadData();
    }
}

TableView *ZELUIButtonWIthTableView::tableView() const
{
    return m_tableView;
}

void ZELUIButtonWIthTableView::pressedButton()
{
    if (m_tableView) {
        closeList();
        return;
    }
    // In the window rather than the parent, which would clip a list that drops below it.
    QWidget *host = window();
    if (host == this)
        return;
    auto *table = new TableView(host);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setDataSource(this);
    table->setDelegate(this);
    View::setTag(table, listTag);
    // Set before placeList, which works on m_tableView.
    m_tableView = table;
    placeList();
    table->show();
    table->raise();
}

void ZELUIButtonWIthTableView::placeList()
{
    // Right under the button, 15 points below it.
    const QRect list(mapTo(window(), QPoint(0, height() + 15)), QSize(width(), int(m_tableData.size()) * rowHeight));
    // The mask is in the list's own coordinates, so a move alone needs no new one.
    if (list.size() != m_tableView->size()) {
        QPainterPath corners;
        corners.addRoundedRect(QRectF(0, 0, list.width(), list.height()), 5, 5);
        m_tableView->setMask(QRegion(corners.toFillPolygon().toPolygon()));
    }
    m_tableView->setGeometry(list);
}

void ZELUIButtonWIthTableView::followButton()
{
    if (!m_tableView)
        return;
    // Scrolled out of sight or hidden: there is nothing left to hang the list from.
    if (!isVisible() || visibleRegion().isEmpty() || m_tableView->parentWidget() != window())
        closeList();
    else
        placeList();
}

void ZELUIButtonWIthTableView::closeList()
{
    if (!m_tableView)
        return;
    // Later: the list may be closing from inside its own tap.
    m_tableView->hide();
    m_tableView->deleteLater();
    // Cleared at once, so the next click opens a new list while the old one waits to be deleted.
    m_tableView = nullptr;
}

int ZELUIButtonWIthTableView::numberOfRowsInSection(TableView *, int)
{
    return int(m_tableData.size());
}

TableViewCell *ZELUIButtonWIthTableView::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("buttonCell");
    TableViewCell *cell = tableView->dequeueReusableCell(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
    // A reused cell may still show another row's text, so its content is set afresh each time.
    cell->textLabel()->setText(m_tableData.value(indexPath.row()));
    cell->textLabel()->setFont(font());
    cell->textLabel()->setAlignment(Qt::AlignCenter);
    return cell;
}

int ZELUIButtonWIthTableView::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return rowHeight;
}

void ZELUIButtonWIthTableView::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // A copy, since the delegate may replace the data. The title is set before the delegate is
    // told, so it can read the new one; the delegate may also delete this button, hence the check
    // before closeList.
    const QString choice = m_tableData.value(indexPath.row());
    setText(choice);
    const QPointer<ZELUIButtonWIthTableView> self(this);
    if (m_delegate)
        m_delegate->didSelectData(this, choice);
    if (self)
        closeList();
}
