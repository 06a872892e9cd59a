/*
 * Shows the repayment entries of one account's financial plan below an account band. Loading runs
 * in two steps: the session's accounts first, then the plan of the first account; picking another
 * account repeats only the second step. Both steps end in showPlans, which swaps the rows and
 * switches the empty state to match. Without accounts, or when their request fails, the band
 * collapses to height zero, and m_accountError decides what the empty state's button repeats.
 */
#include "features/accounts/screens/CheckFinancialPlanViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/shell/Mivra.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/dashboard/FinancialPlanWrapper.h"
#include "client/requests/accounts/FinancialPlanService.h"
#include "client/session/Session.h"
#include "features/accounts/cells/FinancialPlanCell.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountListEmptyState.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

CheckFinancialPlanViewController::CheckFinancialPlanViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

CheckFinancialPlanViewController::~CheckFinancialPlanViewController()
{
    // The table is a child widget, so QWidget's destructor deletes it after this class's own part
    // is gone. Detaching it here keeps it from calling back into a half-destroyed screen. The
    // pointer is null if the view never loaded.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
        m_tableView->setEmptyDataSetSource(nullptr);
        m_tableView->setEmptyDataSetDelegate(nullptr);
    }
}

void CheckFinancialPlanViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_topView = new AccountBand(Qt::white, this);
    m_accNumberBtn = m_topView->button();
    // The lambda reads m_bankAccResponse at the time of the click, so the selector gets the
    // response of the latest successful load, or null before the first one.
    connect(m_accNumberBtn, &QAbstractButton::clicked, this,
            [this] { AccountSelectorViewController::open(this, this, false, m_bankAccResponse); });

    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView->viewport(), BrandPalette::lightBackground());
    m_tableView->registerCell<FinancialPlanCell>(FinancialPlanCell::identifier);
    m_tableView->setAllowsSelection(false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    AccountListEmptyState::prepare(this, [this] { didPressBtnOnEmptyView(); });
    emptyView()->emptyImageView()->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("empty_movs"))));
    m_tableView->setEmptyDataSetSource(this);
    m_tableView->setEmptyDataSetDelegate(this);
    // The views get their geometry before the request starts, since its reply changes the band
    // height and lays them out again.
    layoutViews();
    setupAccounts();
}

void CheckFinancialPlanViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    Mivra::setupNavigationBar(this);
}

void CheckFinancialPlanViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // Resizes that come before viewDidLoad are skipped, because layoutViews uses the band and the
    // table without checking them. The table is the later of the two to be created.
    if (m_tableView)
        layoutViews();
}

void CheckFinancialPlanViewController::layoutViews()
{
    const int width = this->width();
    m_topView->setGeometry(0, 0, width, m_topViewHeight);
    // A height of 0 hides the band and gives the table the whole screen: at a screen height of 600
    // it then starts at 0 and is 600 high.
    m_topView->setVisible(m_topViewHeight > 0);
    m_tableView->setGeometry(0, m_topViewHeight, width, qMax(0, height() - m_topViewHeight));
    emptyView()->setGeometry(m_tableView->viewport()->rect());
}

void CheckFinancialPlanViewController::setTopViewHeight(int height)
{
    m_topViewHeight = height;
    layoutViews();
}

void CheckFinancialPlanViewController::setupAccounts()
{
    // On success the loader stays up past this request: setAccounts either goes on to the plan
    // request, whose reply hides it, or hides it itself when there are no accounts.
    showLoader();
    loadSessionAccounts(QStringLiteral("liabilities"),
                        [this](const std::shared_ptr<BankAccountResponseWrapper> &response, const Error &) {
                            if (response) {
                                m_bankAccResponse = response;
                                // Clearing the flag after a successful retry makes the empty
                                // state's button reload the plan again instead of the accounts.
                                m_accountError = false;
                                setAccounts(response->accountWrapper);
                                return;
                            }
                            hideLoader();
                            m_accountError = true;
                            setTopViewHeight(0);
                            // An empty list removes any old rows and turns the empty state on,
                            // which is where the failure is shown.
                            showPlans({});
                            AccountListEmptyState::showFailure(this);
                        });
}

void CheckFinancialPlanViewController::setAccounts(const QList<std::shared_ptr<BankAccountWrapper>> &accounts)
{
    m_accounts = accounts;
    if (!accounts.isEmpty()) {
        setTopViewHeight(topViewHeight);
        // The first account is the default choice; its plan is requested without waiting for the
        // customer.
        getFinancialPlanForAcc(accounts.first());
        return;
    }
    AccountListEmptyState::showNothing(this);
    setTopViewHeight(0);
    showPlans({});
    hideLoader();
}

// Used for the default account, a picked one and a retry alike. The account must not be null, as
// it is dereferenced at once. It becomes m_account before the request goes out, so the rows that
// arrive later find its currency.
void CheckFinancialPlanViewController::getFinancialPlanForAcc(const std::shared_ptr<BankAccountWrapper> &account)
{
    m_account = account;
    m_topView->showAccount(*account);
    // The rows of the account shown before go at once, and the loader says the plan is on its way.
    m_plans.clear();
    // The list is empty from here until the reply, and with the flag still on the empty state
    // could show during loading as if there were no plan.
    setShowEmptyDataset(false);
    m_tableView->reloadData();
    showLoader();
    call(
        std::make_shared<FinancialPlanService>(account->accountId),
        [this](const QVariant &result) {
            hideLoader();
            NVEmptyView *empty = emptyView();
            // The empty view is shared with the failure cases, so its text is set anew and its
            // detail and button are hidden; otherwise an earlier error and its retry could stay
            // beside an empty result.
            empty->emptyLabel()->setText(NVLocalized("FINANCIAL_PLAN_EMPTY"));
            empty->emptyDetailLabel()->hide();
            empty->emptyButton()->hide();
            showPlans(parseFinancialPlanForResponse(ResultModels::listOf<FinancialPlanWrapper>(result)));
        },
        [this](const Error &) {
            // The screen base says the reason, with the retry, in the empty state.
            hideLoader();
            emptyView()->emptyDetailLabel()->hide();
            showPlans({});
        },
        {.kind = QByteArrayLiteral("plan")});
}

void CheckFinancialPlanViewController::showPlans(const QList<std::shared_ptr<FinancialPlanWrapper>> &plans)
{
    // The rows, the empty flag and the reload change together here, so the row count the table
    // asks for matches the list that cellForRowAtIndexPath indexes.
    m_plans = plans;
    setShowEmptyDataset(plans.isEmpty());
    m_tableView->reloadData();
}

// Keeps the entries whose recordType is exactly "R", in the order received; of three entries typed
// R, X, R the first and third remain. A response with entries but none of that type therefore
// shows the empty text too.
QList<std::shared_ptr<FinancialPlanWrapper>> CheckFinancialPlanViewController::parseFinancialPlanForResponse(
    const QList<std::shared_ptr<FinancialPlanWrapper>> &response)
{
    QList<std::shared_ptr<FinancialPlanWrapper>> repayments;
    for (const auto &plan : response) {
        if (plan->recordType == u"R")
            repayments.append(plan);
    }
    return repayments;
}

// After a failed account request the button starts over from the accounts. With accounts loaded it
// repeats only the plan request, and with an empty account list it does nothing.
void CheckFinancialPlanViewController::didPressBtnOnEmptyView()
{
    // As the screen has always done: the first account's plan, not the one chosen last.
    if (m_accountError)
        setupAccounts();
    else if (!m_accounts.isEmpty())
        getFinancialPlanForAcc(m_accounts.first());
}

void CheckFinancialPlanViewController::didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    // Nothing is cached, so picking the account already shown fetches its plan again.
    getFinancialPlanForAcc(account);
}

int CheckFinancialPlanViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_plans.size());
}

TableViewCell *CheckFinancialPlanViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<FinancialPlanCell *>(tableView->dequeueReusableCell(FinancialPlanCell::identifier, indexPath));
    // The currency comes from the account, not from the plan entry; without an account the cell
    // gets an empty string.
    cell->setPlan(m_plans.at(indexPath.row()), m_account ? m_account->currency : QString());
    return cell;
}

int CheckFinancialPlanViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return FinancialPlanCell::height;
}
