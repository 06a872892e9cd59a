/*
 * Shows one of three customer histories in a list, chosen once from the menu item that opened the
 * screen. load() sends the request for that mode, the answer fills m_movements, and the base class
 * gets its rows from there through rowCount() and rowAt(). The list requests share one call kind,
 * so a new first page displaces whatever was still loading. Choosing filters stores them and loads
 * again, and operations also fetch further pages as the user nears the end. m_page and
 * m_serviceResponse carry the paging state between replies.
 */
#include "features/accounts/screens/MovementsListViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/menu/MenuViewController.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/ExtractResponseWrapper.h"
#include "client/models/accounts/ExtractWrapper.h"
#include "client/models/operations/OperationResponse.h"
#include "client/models/operations/OperationStatusWrapper.h"
#include "client/models/operations/OperationsWrapper.h"
#include "client/models/payments/PaymentHistoryItem.h"
#include "client/models/payments/PaymentsHistoryResponse.h"
#include "client/models/profile/ChannelWrapper.h"
#include "client/requests/accounts/ListExtractsService.h"
#include "client/requests/operations/ListOperationStatusService.h"
#include "client/requests/operations/ListOperationsService.h"
#include "client/requests/payments/PaymentsHistoryService.h"
#include "client/requests/profile/ListChannelsService.h"
#include "features/accounts/FiltersViewController.h"
#include "features/accounts/screens/OperationHistoryDetailViewController.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

// A first page, and the pages after it: a new first page supersedes them all.
const QByteArray historyLoad = QByteArrayLiteral("history");

// Checks the number before the cast, so no value outside the enum gets through: 67 becomes
// Payments, while 12 becomes None and load() then sends nothing.
MovementsListViewController::Mode modeFor(qint64 identifier)
{
    switch (identifier) {
    case MovementsListViewController::Payments:
    case MovementsListViewController::Operations:
    case MovementsListViewController::Statements:
        return MovementsListViewController::Mode(identifier);
    default:
        return MovementsListViewController::None;
    }
}

} // namespace

MovementsListViewController::MovementsListViewController(SessionCalls &calls, QWidget *parent)
    : MovementListScreen(calls, parent)
{
}

void MovementsListViewController::viewDidLoad()
{
    MovementListScreen::viewDidLoad();
    // The mode is read once: retry and filters keep it.
    m_mode = modeFor(MenuViewController::selectedItemIdentifier(this));
    m_filterType = m_mode == Operations ? FiltersViewController::Operations
        : m_mode == Payments            ? FiltersViewController::Payments
                                        : FiltersViewController::Movements;
    setupList([this] { load(); }, m_mode != Statements);
    if (m_mode == Statements)
        emptyView()->emptyLabel()->setText(NVLocalized("EXTRACTS_EMPTY"));
    // The list exists only now, so it is laid out by hand; the null event keeps the base handler
    // out of it.
    resizeEvent(nullptr);
    load();
}

void MovementsListViewController::viewWillAppear(bool animated)
{
    MovementListScreen::viewWillAppear(animated);
    Mivra::setupNavigationBar(this);
}

void MovementsListViewController::resizeEvent(QResizeEvent *event)
{
    if (event)
        MovementListScreen::resizeEvent(event);
    if (!tableView())
        return;
    tableView()->setGeometry(rect());
    emptyView()->setGeometry(tableView()->viewport()->rect());
}

void MovementsListViewController::load()
{
    switch (m_mode) {
    case Operations:
        getOperationsHistory();
        break;
    case Payments:
        getPaymentsHistory();
        break;
    case Statements:
        getStatements();
        break;
    case None:
        break;
    }
}

void MovementsListViewController::beginLoad()
{
    // A next page that is displaced may not report back; left set, the flag would stop
    // willDisplayCell() from paging the new list.
    m_nextPageRunning = false;
    showLoader();
}

void MovementsListViewController::getOperationsHistory()
{
    beginLoad();
    call(
        std::make_shared<ListOperationsService>(m_filters),
        [this](const QVariant &result) {
            showLoaded();
            const auto reply = ResultModels::modelOf<OperationResponse>(result);
            // Without a usable reply the old rows stay in place. The loader must be hidden here
            // because loadResources(), which hides it otherwise, is not reached.
            if (!reply) {
                hideLoader();
                return;
            }
            m_serviceResponse = reply;
            // The next page to ask for: 2 now, 3 once page 2 has been appended.
            m_page = 2;
            m_movements = {reply->operations.cbegin(), reply->operations.cend()};
            loadResources();
            tableView()->reloadData();
        },
        [this](const Error &) { listFailed(); }, {.kind = historyLoad});
}

void MovementsListViewController::loadNextPage()
{
    m_nextPageRunning = true;
    QVariantMap filters = m_filters;
    // Put into a copy, so that m_filters stays without this page number and the next first-page
    // load starts from the top.
    filters.insert(QStringLiteral("pageNumber"), QString::number(m_page));
    showLoader();
    call(
        std::make_shared<ListOperationsService>(filters),
        [this](const QVariant &result) {
            m_nextPageRunning = false;
            hideLoader();
            // Without a usable reply m_page stays as it is, so the same page is asked for next
            // time. Otherwise the newest reply replaces the old one, as its hasMore() decides
            // whether paging goes on.
            if (const auto reply = ResultModels::modelOf<OperationResponse>(result)) {
                m_serviceResponse = reply;
                m_movements.append({reply->operations.cbegin(), reply->operations.cend()});
                tableView()->reloadData();
                ++m_page;
            }
        },
        [this](const Error &) {
            // Showing the row again asks again.
            m_nextPageRunning = false;
            hideLoader();
        },
        {.kind = historyLoad});
}

void MovementsListViewController::getPaymentsHistory()
{
    beginLoad();
    // One page: the number is the count of the rows shown divided by the page size, as the server expects.
    call(
        std::make_shared<PaymentsHistoryService>(m_filters.value(QStringLiteral("channelId")).toString(), QString(),
                                                 QString::number(paymentsPageSize), m_page,
                                                 m_filters.value(QStringLiteral("beginDate")).toString(),
                                                 m_filters.value(QStringLiteral("endDate")).toString(), QString()),
        [this](const QVariant &result) {
            showLoaded();
            hideLoader();
            if (const auto reply = ResultModels::modelOf<PaymentsHistoryResponse>(result)) {
                m_movements = {reply->payments.cbegin(), reply->payments.cend()};
                // Whole division: 45 rows give 2, 20 give 1 and 7 give 0. The result is sent with
                // the next payments request; the first one sends the initial 1.
                m_page = int(m_movements.size()) / paymentsPageSize;
                loadResources();
                tableView()->reloadData();
            }
        },
        [this](const Error &) { listFailed(); }, {.kind = historyLoad});
}

// m_serviceResponse is not set here or for payments, so willDisplayCell() asks for no further page
// in either mode.
void MovementsListViewController::getStatements()
{
    beginLoad();
    call(
        std::make_shared<ListExtractsService>(),
        [this](const QVariant &result) {
            setShowEmptyDataset(true);
            // The statements of every group, in reply order, as rows the cell draws.
            m_movements.clear();
            for (const auto &group : ResultModels::listOf<ExtractResponseWrapper>(result))
                m_movements.append({group->extracts.cbegin(), group->extracts.cend()});
            tableView()->reloadData();
            hideLoader();
        },
        [this](const Error &) { listFailed(); }, {.kind = historyLoad});
}

// Serves the first load of all three modes; a failed next page keeps its rows instead. Resetting
// m_page matters for payments, whose request sends it, so a retry asks for page 1 again.
void MovementsListViewController::listFailed()
{
    m_movements.clear();
    m_serviceResponse.reset();
    m_page = 1;
    setShowEmptyDataset(true);
    tableView()->reloadData();
    hideLoader();
}

void MovementsListViewController::loadResources()
{
    // Only a list that came back with entries is kept; after a failure or an empty answer the next
    // load asks again.
    if (!m_resourcesList.isEmpty()) {
        hideLoader();
        return;
    }
    std::shared_ptr<RestService> request;
    if (m_mode == Operations)
        request = std::make_shared<ListOperationStatusService>();
    else
        request = std::make_shared<ListChannelsService>();
    // Sent without the history kind, so it is not one of the loads that displace each other. A
    // failure only ends the loader and leaves the rows alone.
    call(
        request,
        [this](const QVariant &result) {
            m_resourcesList = ResultModels::listOf<BaseWrapper>(result);
            hideLoader();
        },
        [this](const Error &) { hideLoader(); });
}

void MovementsListViewController::filterButtonPressed()
{
    presentFilters(m_filterType, QString(), m_resourcesList, m_filters);
}

// Replaces the whole set, which retry and later pages then reuse. Operations send the full map,
// payments only channelId, beginDate and endDate, and statements are not reloaded.
void MovementsListViewController::didChooseFilters(const QVariantMap &filters)
{
    m_filters = filters;
    showFilterInForce(m_filters);
    if (m_mode == Payments)
        getPaymentsHistory();
    else if (m_mode == Operations)
        getOperationsHistory();
}

void MovementsListViewController::didPressMovement(const std::shared_ptr<BaseWrapper> &mov, const QRect &rect)
{
    const auto operation = std::dynamic_pointer_cast<OperationsWrapper>(mov);
    if (!operation)
        return;
    auto *sheet = qobject_cast<OperationHistoryDetailViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::operationsDetailViewController));
    if (!sheet)
        return;
    sheet->setOperation(operation);
    presentSheet(sheet, rect);
}

void MovementsListViewController::willDisplayCell(TableView *, TableViewCell *, const IndexPath &indexPath)
{
    const int count = int(m_movements.size());
    // Fires on the fifth row from the end: with 20 rows that is row 15, and after 20 more it is
    // row 35. The running flag keeps a redrawn row from asking for the same page twice.
    if (count < 5 || indexPath.row() != count - 5 || m_nextPageRunning || !m_serviceResponse
        || !m_serviceResponse->hasMore())
        return;
    loadNextPage();
}
