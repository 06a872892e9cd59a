/*
 * Loads the accounts with their balances and shows three amounts of one account in a table below
 * an account header. viewDidLoad builds the views and starts getBalances; the reply fills
 * m_tableData, and its first account becomes m_balance, which the rows read. A tap on the header
 * opens the account picker, whose choice comes back through didSelectAccount. An empty list or a
 * failed call removes the header and turns on the empty state.
 */
#include "features/accounts/screens/AccountBalancesViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/shell/Mivra.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/requests/accounts/AccountBalanceService.h"
#include "client/session/Session.h"
#include "features/accounts/cells/BalanceCell.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountListEmptyState.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

// Ties a caption to the account field shown under it; the pointer to member lets the same code
// fill each row.
struct BalanceRow
{
    const char *captionKey;
    QString BankAccountWrapper::*amount;
};

// Row order, row count and row height all come from this table: a fourth entry would add a row and
// make each a quarter of the table's height.
const BalanceRow balanceRows[] = {{"BALANCE", &BankAccountWrapper::balance},
                                  {"AVAILABLE_BALANCE", &BankAccountWrapper::availableBalance},
                                  {"AUTHORIZED_BALANCE", &BankAccountWrapper::authorizedBalance}};

} // namespace

AccountBalancesViewController::AccountBalancesViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

AccountBalancesViewController::~AccountBalancesViewController()
{
    // The table is null if viewDidLoad never ran. Otherwise it is a child widget that the QWidget
    // base deletes after this class's part is gone, so it must not keep pointers to the overrides
    // here.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
        m_tableView->setEmptyDataSetSource(nullptr);
        m_tableView->setEmptyDataSetDelegate(nullptr);
    }
}

void AccountBalancesViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setTitle(NVLocalized("MENU_ACCOUNTS_BALANCE"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());

    m_topView = new AccountBand(Qt::white, this);
    m_accNumberBtn = m_topView->button();
    connect(m_accNumberBtn, &QAbstractButton::clicked, this, &AccountBalancesViewController::accountBtnPressed);

    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView, BrandPalette::lightBackground());
    m_tableView->registerCell<BalanceCell>(QString::fromLatin1(BalanceCell::identifier));
    m_tableView->setAllowsSelection(false);
    m_tableView->setSeparatorColor(BrandPalette::lightBackground());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // The lambda lets the empty state start the same load again.
    AccountListEmptyState::prepare(this, [this] { getBalances(); });
    m_tableView->setEmptyDataSetSource(this);
    m_tableView->setEmptyDataSetDelegate(this);
    // layoutViews uses the header and the table without a null check, so both must exist by now.
    // The load starts last because its callbacks use the same views.
    layoutViews();
    getBalances();
}

void AccountBalancesViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    Mivra::setupNavigationBar(this);
}

void AccountBalancesViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has made the views.
    if (m_tableView)
        layoutViews();
}

void AccountBalancesViewController::layoutViews()
{
    const int width = this->width();
    m_topView->setGeometry(0, 0, width, m_topViewHeight);
    m_topView->setVisible(m_topViewHeight > 0);
    // The table gets what the header leaves: of 600 pixels, 530 with the header and all 600
    // without it. A screen lower than the header gives 0, not a negative height.
    m_tableView->setGeometry(0, m_topViewHeight, width, qMax(0, height() - m_topViewHeight));
    emptyView()->setGeometry(m_tableView->viewport()->rect());
    // Row heights are a third of the table's height, so a new geometry needs a reload.
    m_tableView->reloadData();
}

void AccountBalancesViewController::setShowEmptyDataset(bool show)
{
    GenericViewController::setShowEmptyDataset(show);
    m_tableView->setSeparatorStyle(show ? TableView::SeparatorStyle::None : TableView::SeparatorStyle::SingleLine);
    // Must be set before layoutViews, which reads it both to place the header and to decide
    // whether it is visible.
    m_topViewHeight = show ? 0 : topViewHeight;
    layoutViews();
}

void AccountBalancesViewController::getBalances()
{
    // Both callbacks below end with hideLoader, so the loader goes away on success and on failure.
    showLoader();
    call(
        std::make_shared<AccountBalanceService>(),
        [this](const QVariant &result) {
            m_bankAccountResp = ResultModels::modelOf<BankAccountResponseWrapper>(result);
            NVEmptyView *empty = emptyView();
            // An earlier failed call may have left the button visible; an empty reply is no error
            // and offers none.
            empty->emptyButton()->hide();
            empty->emptyDetailLabel()->clear();
            empty->emptyLabel()->setText(NVLocalized("EMPTY_BALANCES"));
            // A null response counts as an empty list and so ends in the empty state.
            m_tableData =
                m_bankAccountResp ? m_bankAccountResp->balanceWrapper : QList<std::shared_ptr<BankAccountWrapper>>();
            // value(0) gives a null pointer for an empty list, where first() would need an
            // element; updateViewForAcc accepts null.
            updateViewForAcc(m_tableData.value(0));
            setShowEmptyDataset(m_tableData.isEmpty());
            hideLoader();
        },
        [this](const Error &error) {
            // The button appears only when there is an actual error; a null one leaves the empty
            // state without it.
            emptyView()->emptyButton()->setVisible(!error.isNull());
            m_tableData.clear();
            updateViewForAcc(nullptr);
            setShowEmptyDataset(true);
            hideLoader();
        });
}

// Stores the account before reloading, since the cells read m_balance. For null the header gets a
// default record and shows dashes.
void AccountBalancesViewController::updateViewForAcc(const std::shared_ptr<BankAccountWrapper> &account)
{
    m_balance = account;
    m_topView->showAccount(account ? *account : BankAccountWrapper());
    m_tableView->reloadData();
}

void AccountBalancesViewController::accountBtnPressed()
{
    AccountSelectorViewController::open(this, this, true, m_bankAccountResp);
}

// Looks the picked account up by its id in the loaded list and shows that entry, not the picker's
// object, so the amounts come from the balance reply. The first match wins, and a null account
// matches nothing.
void AccountBalancesViewController::didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    std::shared_ptr<BankAccountWrapper> entry;
    for (const auto &candidate : m_tableData) {
        if (account && candidate->accountId == account->accountId) {
            entry = candidate;
            break;
        }
    }
    // No match shows an empty record, as the header does.
    updateViewForAcc(entry ? entry : std::make_shared<BankAccountWrapper>());
}

int AccountBalancesViewController::numberOfRowsInSection(TableView *, int)
{
    // Three rows however many accounts were loaded, because one account is shown at a time; no
    // rows when the list is empty.
    return m_tableData.isEmpty() ? 0 : int(std::size(balanceRows));
}

TableViewCell *AccountBalancesViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<BalanceCell *>(
        tableView->dequeueReusableCell(QString::fromLatin1(BalanceCell::identifier), indexPath));
    if (indexPath.row() >= int(std::size(balanceRows)))
        return cell;
    const BalanceRow &row = balanceRows[indexPath.row()];
    const BankAccountWrapper shown = m_balance ? *m_balance : BankAccountWrapper();
    // The currency replaces the place marker, such as %1, in the translated caption.
    cell->balanceTypeLabel()->setText(NVLocalized(row.captionKey).arg(shown.currency));
    cell->balanceLabel()->setText(CurrencyFormat::money(Decimal::fromString(shown.*row.amount)));
    return cell;
}

int AccountBalancesViewController::heightForRowAtIndexPath(TableView *tableView, const IndexPath &)
{
    // Rounded down: 530 pixels give 176 for each of the three rows, with 2 left over.
    return tableView->height() / int(std::size(balanceRows));
}
