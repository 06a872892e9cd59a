/*
 * Holds what the movement lists share: the table with its cells, the empty state and the way to
 * the filter form. A subclass calls setupList once to build the views and supplies the rows
 * through rowCount and rowAt, which the table reaches through this class. After a load it can call
 * showLoaded and showFilterInForce to bring the empty text and the filter button up to date.
 */
#include "features/accounts/screens/MovementListScreen.h"

#include "app/base/RetryEmptyView.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/accounts/FiltersViewController.h"
#include "features/accounts/MovementCell.h"
#include "features/accounts/screens/AccountListEmptyState.h"
#include "features/accounts/screens/MovementListEmptyState.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/IconNamed.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QAction>

MovementListScreen::MovementListScreen(SessionCalls &calls, QWidget *parent) : GenericViewController(calls, parent) {}

MovementListScreen::~MovementListScreen()
{
    // The table is a child, deleted by the base class after this part and the subclass's rowCount
    // and rowAt have gone, so it must not call back by then.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
        m_tableView->setEmptyDataSetSource(nullptr);
        m_tableView->setEmptyDataSetDelegate(nullptr);
    }
}

void MovementListScreen::setupList(const std::function<void()> &retry, bool withFilter)
{
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView, BrandPalette::lightBackground());
    m_tableView->registerCell<MovementCell>(QString::fromLatin1(MovementCell::identifier));
    m_tableView->setRowHeight(MovementCell::rowHeight);
    // Rows are not selectable; a cell reports to this screen through its delegate instead.
    m_tableView->setAllowsSelection(false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // The general empty state goes first, as the movements' image and text then replace its own.
    AccountListEmptyState::prepare(this, retry);
    MovementListEmptyState::prepare(this);
    m_tableView->setEmptyDataSetSource(this);
    m_tableView->setEmptyDataSetDelegate(this);
    // Without a filter m_filterBarBtn stays null, which showFilterInForce checks for.
    if (!withFilter)
        return;
    m_filterBarBtn = new QAction(iconNamed(QStringLiteral("icon_filter")), QString(), this);
    m_filterBarBtn->setToolTip(NVLocalized("FILTERS"));
    // The call is virtual, so the subclass decides what the button does.
    connect(m_filterBarBtn, &QAction::triggered, this, [this] { filterButtonPressed(); });
    navigationItem()->setRightBarButtonItem(m_filterBarBtn);
}

void MovementListScreen::showFilterInForce(const QVariantMap &filters)
{
    if (!m_filterBarBtn)
        return;
    m_filterInForce = FiltersViewController::narrows(filters);
    m_filterBarBtn->setIcon(
        iconNamed(m_filterInForce ? QStringLiteral("icon_filter_on") : QStringLiteral("icon_filter")));
    m_filterBarBtn->setToolTip(NVLocalized(m_filterInForce ? "FILTERS_IN_FORCE" : "FILTERS"));
}

void MovementListScreen::showLoaded()
{
    RetryEmptyView::showLoaded(this, NVLocalized("MOVEMENTS_EMPTY"));
}

void MovementListScreen::presentFilters(unsigned type, const QString &currency,
                                        const QList<std::shared_ptr<BaseWrapper>> &dataList, const QVariantMap &active)
{
    auto *filters = qobject_cast<FiltersViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::filtersViewController));
    // Null when the storyboard gives no screen or one of another class; then nothing is presented.
    if (!filters)
        return;
    // The form gets its delegate, kind, data and active filters before it is presented.
    filters->setDelegate(this);
    filters->setType(type);
    filters->setCurrency(currency);
    filters->setDataList(dataList);
    filters->setActiveFilters(active);
    presentViewController(filters, true);
}

QRect MovementListScreen::rectForSelf(MovementCell *cell)
{
    return GrowingSheet::rowRect(cell);
}

int MovementListScreen::numberOfRowsInSection(TableView *, int)
{
    return rowCount();
}

TableViewCell *MovementListScreen::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<MovementCell *>(
        tableView->dequeueReusableCell(QString::fromLatin1(MovementCell::identifier), indexPath));
    // A reused cell may have shown another row, so delegate and movement are set each time.
    cell->setDelegate(this);
    cell->setMov(rowAt(indexPath.row()));
    return cell;
}

int MovementListScreen::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    // The same height as given to setRowHeight in setupList; the two must agree.
    return MovementCell::rowHeight;
}
