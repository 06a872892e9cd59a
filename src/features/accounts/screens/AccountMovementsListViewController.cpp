/*
 * Lists the movements of one account, page by page, under a header with the account and its
 * balance. loadAccounts() fetches the accounts and hands the first to getMovsForAcc(), which
 * resets the filter, selects the account and loads the first page; the picker enters at the same
 * point, and a chosen filter enters at loadFirstPage(). Scrolling then brings further pages
 * through willDisplayCell(). m_movResponse holds the latest page, from which the next request is
 * built, and m_selectedAccount must be set before any page is asked for.
 */
#include "features/accounts/screens/AccountMovementsListViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/menu/MenuViewController.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/AccountMovementsWrapper.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/requests/accounts/AccountMovementsService.h"
#include "client/session/Session.h"
#include "features/accounts/FiltersViewController.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountListEmptyState.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "features/accounts/screens/MovementDetailViewController.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/TableView.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The first page and the pages after it: a new first page supersedes them all.
const QByteArray accountMovementsLoad = QByteArrayLiteral("movements");

} // namespace

AccountMovementsListViewController::AccountMovementsListViewController(SessionCalls &calls, QWidget *parent)
    : MovementListScreen(calls, parent)
{
}

void AccountMovementsListViewController::viewDidLoad()
{
    MovementListScreen::viewDidLoad();
    // Read once, when the screen loads; a selected item other than the liabilities one counts as
    // assets. The flag decides both the accounts loaded and what the picker is opened with.
    m_assets = MenuViewController::selectedItemIdentifier(this) != liabilitiesMenuItem;
    setupList([this] { didPressBtnOnEmptyView(); }, true);

    m_header = new QWidget(this);
    View::setBackgroundColor(m_header, Qt::white);
    m_accountBand = new AccountBand(Qt::white, m_header);
    m_accountBand->setFixedHeight(accountBandHeight);
    m_accNumberBtn = m_accountBand->button();
    // The closure reads the members when the button is clicked, so the picker gets the response of
    // the latest load, not the null one present now.
    connect(m_accNumberBtn, &QAbstractButton::clicked, this,
            [this] { AccountSelectorViewController::open(this, this, m_assets, m_bankAccResponse); });
    m_availableBalanceLabel = View::plainLabel(m_header, 20, BrandPalette::brandGreen());
    m_availableBalanceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *headerLayout = new QVBoxLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(m_accountBand);
    headerLayout->addWidget(m_availableBalanceLabel, 1);
    m_availableBalanceLabel->setContentsMargins(20, 0, 20, 0);

    layoutViews();
    // The header's balance follows each load of the session's accounts (a payment's unknown outcome reloads them).
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(AccountsCache::reloadedNotification),
                                                     [this](const NotificationCenter::Notification &) {
                                                         // The refresh swaps in the newer record and its
                                                         // balance and leaves the rows, the filter and the
                                                         // paging as they are.
                                                         if (m_selectedAccount)
                                                             showBalance(
                                                                 session()->accounts().latestRecord(m_selectedAccount));
                                                     });
    loadAccounts();
}

void AccountMovementsListViewController::viewWillAppear(bool animated)
{
    MovementListScreen::viewWillAppear(animated);
    Mivra::setupNavigationBar(this);
}

void AccountMovementsListViewController::resizeEvent(QResizeEvent *event)
{
    MovementListScreen::resizeEvent(event);
    // Skips a resize that comes before the list exists.
    if (tableView())
        layoutViews();
}

void AccountMovementsListViewController::layoutViews()
{
    // The header collapses while there is no account to show.
    const int headerHeight = m_accountError ? 0 : AccountBand::headerHeight;
    m_header->setGeometry(0, 0, width(), headerHeight);
    m_header->setVisible(headerHeight > 0);
    // With the header collapsed the table takes the full height; qMax keeps the height from going
    // negative in a window lower than the header.
    tableView()->setGeometry(0, headerHeight, width(), qMax(0, height() - headerHeight));
    emptyView()->setGeometry(tableView()->viewport()->rect());
}

void AccountMovementsListViewController::reload()
{
    // The layout goes first because m_accountError may have changed, and with it the header's
    // height.
    layoutViews();
    tableView()->reloadData();
}

void AccountMovementsListViewController::loadAccounts()
{
    showLoader();
    loadSessionAccounts(m_assets ? QStringLiteral("assets") : QStringLiteral("liabilities"),
                        [this](const std::shared_ptr<BankAccountResponseWrapper> &response, const Error &) {
                            m_bankAccResponse = response;
                            m_accounts =
                                response ? response->accountWrapper : QList<std::shared_ptr<BankAccountWrapper>>();
                            // A failed load and a list without accounts are handled alike here, as
                            // first() below needs at least one entry.
                            if (m_accounts.isEmpty()) {
                                accountsFailed();
                                return;
                            }
                            m_accountError = false;
                            getMovsForAcc(m_accounts.first());
                        },
                        {.kind = accountMovementsLoad});
}

// Brings the screen to a state without an account. Dropping the selection matters:
// didChooseFilters(), didPressMovement(), willDisplayCell() and the reload observer all check it
// and do nothing from then on.
void AccountMovementsListViewController::accountsFailed()
{
    m_accountError = true;
    m_movements.clear();
    m_selectedAccount.reset();
    setShowEmptyDataset(true);
    filterBarBtn()->setEnabled(false);
    reload();
    hideLoader();
    AccountListEmptyState::showFailure(this);
}

// A filter belongs to the account it was chosen for, so it is cleared here. showBalance() has to
// run before loadFirstPage(), because it sets m_selectedAccount, whose id the request needs. The
// account must not be null.
void AccountMovementsListViewController::getMovsForAcc(const std::shared_ptr<BankAccountWrapper> &account)
{
    m_filter.clear();
    showFilterInForce(m_filter);
    m_accountBand->showAccount(*account);
    showBalance(account);
    loadFirstPage(false);
}

// Despite its name this also selects the account. The pointer is dereferenced at once, so it must
// not be null.
void AccountMovementsListViewController::showBalance(const std::shared_ptr<BankAccountWrapper> &account)
{
    m_selectedAccount = account;
    m_availableBalanceLabel->setText(CurrencyFormat::money(Decimal::fromString(account->balance), account->currency));
}

// Starts the list again. Resetting m_nextPageRunning stops a page still running for the old list
// from blocking the paging of the new one, and a null m_movResponse keeps willDisplayCell() from
// asking for more until the first page is in. The empty state is turned off so that it does not
// show while loading.
void AccountMovementsListViewController::loadFirstPage(bool filtered)
{
    m_nextPageRunning = false;
    m_lastMovements = false;
    m_movResponse.reset();
    m_movements.clear();
    setShowEmptyDataset(false);
    reload();
    showLoader();
    const auto service = filtered ? std::make_shared<AccountMovementsService>(m_selectedAccount->accountId, m_filter)
                                  : std::make_shared<AccountMovementsService>(m_selectedAccount->accountId);
    call(
        service,
        [this](const QVariant &result) { showFirstPage(ResultModels::modelOf<AccountMovementsWrapper>(result)); },
        [this](const Error &) { firstPageFailed(); }, {.kind = accountMovementsLoad});
}

void AccountMovementsListViewController::showFirstPage(const std::shared_ptr<AccountMovementsWrapper> &page)
{
    // Without a page model the list stays empty and m_movResponse stays null, so no further page
    // is requested.
    if (page) {
        m_movements = page->movements;
        m_movResponse = page;
    }
    // A page without rows says so, and the filter stays to choose another.
    showLoaded();
    filterBarBtn()->setEnabled(true);
    reload();
    hideLoader();
}

void AccountMovementsListViewController::firstPageFailed()
{
    // The screen base says why, with the retry button; no filter applies to a list that did not load.
    setShowEmptyDataset(true);
    filterBarBtn()->setEnabled(false);
    reload();
    hideLoader();
}

// The end is recognised by an empty page, not by a short one: after the last rows one more request
// goes out, and its empty answer sets m_lastMovements. Without a page model all three members keep
// their values, so the same page can be asked for again.
void AccountMovementsListViewController::appendPage(const std::shared_ptr<AccountMovementsWrapper> &page)
{
    if (page) {
        m_movements.append(page->movements);
        m_lastMovements = page->movements.isEmpty();
        m_movResponse = page;
    }
    setShowEmptyDataset(false);
    tableView()->reloadData();
}

// Dereferences the selected account and the latest page, both checked by willDisplayCell(). The
// current filter goes along, so that later pages match the first.
void AccountMovementsListViewController::loadNextPage()
{
    m_nextPageRunning = true;
    showLoader();
    call(
        std::make_shared<AccountMovementsService>(m_selectedAccount->accountId, m_filter, *m_movResponse),
        [this](const QVariant &result) {
            // Cleared before appendPage() reloads the table: with the flag still set, a trigger
            // row displayed by that reload would be ignored.
            m_nextPageRunning = false;
            hideLoader();
            appendPage(ResultModels::modelOf<AccountMovementsWrapper>(result));
        },
        [this](const Error &) {
            // The rows, the end flag and the filter button stay: showing the row asks again.
            m_nextPageRunning = false;
            hideLoader();
        },
        {.kind = accountMovementsLoad});
}

void AccountMovementsListViewController::didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    if (account)
        getMovsForAcc(account);
}

void AccountMovementsListViewController::didChooseFilters(const QVariantMap &filters)
{
    if (!m_selectedAccount)
        return;
    // The filter is stored first, because loadFirstPage(true) and the pages after it read it from
    // the member.
    m_filter = filters;
    showFilterInForce(m_filter);
    loadFirstPage(true);
}

void AccountMovementsListViewController::filterButtonPressed()
{
    presentFilters(FiltersViewController::Movements, m_selectedAccount ? m_selectedAccount->currency : QString(), {},
                   m_filter);
}

void AccountMovementsListViewController::didPressBtnOnEmptyView()
{
    if (m_accountError)
        loadAccounts();
    else if (!m_accounts.isEmpty())
        getMovsForAcc(m_accounts.first());
}

void AccountMovementsListViewController::didPressMovement(const std::shared_ptr<BaseWrapper> &mov, const QRect &rect)
{
    // A row of another type gives a null pointer here and the press is ignored.
    const auto movement = std::dynamic_pointer_cast<MovementWrapper>(mov);
    if (!movement || !m_selectedAccount)
        return;
    auto *sheet = qobject_cast<MovementDetailViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::movementDetailViewController));
    if (!sheet)
        return;
    sheet->setMovId(movement->identifier);
    sheet->setAccountId(m_selectedAccount->accountId);
    sheet->setMov(movement);
    presentSheet(sheet, rect);
}

std::shared_ptr<BaseWrapper> AccountMovementsListViewController::rowAt(int row) const
{
    // value() returns a null pointer for a row outside the list, so a stale index does no harm.
    return m_movements.value(row);
}

void AccountMovementsListViewController::willDisplayCell(TableView *, TableViewCell *, const IndexPath &indexPath)
{
    const int count = int(m_movements.size());
    // Asks for more when the fifth row from the end appears: with 20 rows that is row 15, and
    // after 10 more it is row 25. The test is for that exact row, so the others in view do not
    // repeat the request. Lists of fewer than 5 rows ask for nothing, and with exactly 5 the
    // trigger is row 0.
    if (count < 5 || indexPath.row() != count - 5 || m_lastMovements || m_nextPageRunning || !m_movResponse
        || !m_selectedAccount)
        return;
    loadNextPage();
}
