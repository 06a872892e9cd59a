/*
 * Shows the customer's scheduled transfers as cards, split by a two-segment control into active
 * and suspended ones. A load fetches one page of transfers, sorts it into two lists by state, and
 * copies the list of the chosen segment into the one the grid reads. The data source and delegate
 * methods work on that shown list, so switching segments needs no request. A tapped card fills a
 * detail screen from its transfer, and the add button opens the transfer form; both are pushed on
 * the navigation stack. Views are built once when the screen loads, while the data is fetched
 * again each time it appears.
 */
#include "features/transfers/screens/SchedulingViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "app/menu/MenuViewController.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/models/transfers/TransferWrapper.h"
#include "client/requests/transfers/TransferListService.h"
#include "client/session/Session.h"
#include "features/transfers/cells/SchedulingCell.h"
#include "features/transfers/screens/SchedulingDetailViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/IconNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QAction>

namespace {

// No request of this list pages further: one page holds every schedule a customer keeps.
const QString pageSize = QStringLiteral("100");
constexpr int schedulingSegmentHeight = 30;

// Keeps the order of the input and shares its records rather than copying them. A transfer in
// neither the scheduled nor the suspended state ends up in no list and is not shown.
SchedulingViewController::Transfers inState(const SchedulingViewController::Transfers &transfers, const QString &state)
{
    SchedulingViewController::Transfers kept;
    for (const auto &transfer : transfers) {
        if (transfer->state == state)
            kept.append(transfer);
    }
    return kept;
}

// The account of the list with that number, else a record holding only the number.
std::shared_ptr<BankAccountWrapper> knownAccountNumbered(const QList<std::shared_ptr<BankAccountWrapper>> &accounts,
                                                         const QString &number)
{
    // The first match wins when two accounts carry the same number.
    for (const auto &account : accounts) {
        if (account->accountNumber == number)
            return account;
    }
    // The number can belong to an account the session does not list; the bare record still gives
    // the detail screen something to show as the source.
    auto account = std::make_shared<BankAccountWrapper>();
    account->accountNumber = number;
    return account;
}

} // namespace

SchedulingViewController::SchedulingViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void SchedulingViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setupView();
}

void SchedulingViewController::setupView()
{
    navigationItem()->setTitle(NVLocalized("MENU_TRANSFERS_SCHEDULING"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_addItem = new QAction(iconNamed(QStringLiteral("icon_add")), QString(), this);
    m_addItem->setToolTip(NVLocalized("GENERIC_ADD"));
    connect(m_addItem, &QAction::triggered, this, [this] { addSchedule(); });
    navigationItem()->setRightBarButtonItem(m_addItem);

    // The order of the titles is a rule: index 0 is read as active wherever the selected segment
    // is asked for.
    m_segmentedControl = new SegmentedControl(this);
    m_segmentedControl->setTitles({NVLocalized("SCHEDULING_ACTIVE"), NVLocalized("SCHEDULING_SUSPENDED")});
    m_segmentedControl->setTintColor(BrandPalette::brandGreen());
    connect(m_segmentedControl, &SegmentedControl::valueChanged, this, [this] { didPressedSegmentedControl(); });

    m_collectionView = new CollectionView(this);
    View::setBackgroundColor(m_collectionView->viewport(), BrandPalette::lightBackground());
    m_collectionView->registerCell<SchedulingCell>(SchedulingCell::identifier);
    m_collectionView->setSectionInset(QMargins(15, 20, 15, 20));
    m_collectionView->setMinimumLineSpacing(10);
    m_collectionView->setMinimumInteritemSpacing(10);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);

    // The empty view's retry runs the same load as an appearance does.
    NVEmptyView *empty = emptyView();
    RetryEmptyView::setup(empty, QStringLiteral("empty_schedules"), [this] { populateSchedulings(); });
    setCustomEmptyViewForEmptyDataset(empty);
    m_collectionView->setEmptyDataSetSource(this);
    m_collectionView->setEmptyDataSetDelegate(this);
}

// Returning from the detail or from the form runs this too, so a schedule added meanwhile can show
// up without a manual refresh.
void SchedulingViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    populateSchedulings();
}

void SchedulingViewController::viewDidAppear(bool animated)
{
    GenericViewController::viewDidAppear(animated);
    // In its place in the reveal container only now: the side-menu button.
    Mivra::setupNavigationBar(this);
}

void SchedulingViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has built the views. The grid is created after the
    // segmented control, so testing the grid covers both pointers.
    if (!m_collectionView)
        return;
    m_segmentedControl->setGeometry(10, 8, width() - 20, schedulingSegmentHeight);
    // The grid starts under the control with its margins: 8 + 30 + 4 = 42. A screen 600 high
    // leaves it 558.
    const int gridTop = 8 + schedulingSegmentHeight + 4;
    m_collectionView->setGeometry(0, gridTop, width(), height() - gridTop);
}

// Replaces both state lists when the reply succeeds, then refills the grid. The views must exist
// already, since both callbacks use them.
void SchedulingViewController::populateSchedulings()
{
    showLoader();
    // Each appearance loads again: only the latest load's reply counts.
    call(
        std::make_shared<TransferListService>(QString(), 0, pageSize, 0, QString(), QString(), QString()),
        [this](const QVariant &result) {
            RetryEmptyView::showLoaded(this, NVLocalized("SCHEDULES_EMPTY"));
            const Transfers transfers = ResultModels::listOf<TransferWrapper>(result);
            m_activeList = inState(transfers, TransferWrapper::scheduledState);
            m_suspendedList = inState(transfers, TransferWrapper::suspendedState);
            // Going through the segment handler keeps the customer's chosen segment across a
            // reload.
            didPressedSegmentedControl();
        },
        [this](const Error &) {
            // The lists are left as they were: cards of an earlier load stay on screen, and after
            // a failed first load the grid has no items.
            RetryEmptyView::showFailed(this);
            m_collectionView->reloadData();
        },
        {.kind = QByteArrayLiteral("schedulings")});
}

// Serves both a tap on the control and a finished load. Any index other than 0 shows the suspended
// list.
void SchedulingViewController::didPressedSegmentedControl()
{
    m_items = m_segmentedControl->selectedSegmentIndex() == 0 ? m_activeList : m_suspendedList;
    m_collectionView->reloadData();
}

int SchedulingViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_items.size());
}

CollectionViewCell *SchedulingViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                     const IndexPath &indexPath)
{
    // The unchecked cast holds because setupView registers SchedulingCell under this same
    // identifier; the two must change together.
    auto *cell =
        static_cast<SchedulingCell *>(collectionView->dequeueReusableCell(SchedulingCell::identifier, indexPath));
    cell->setSchedulingInfo(m_items.at(indexPath.item()));
    cell->activeCell(m_segmentedControl->selectedSegmentIndex() == 0);
    return cell;
}

// One card fills a row: the 30 is the left and right section inset, 15 + 15, set in setupView. A
// screen 360 wide gives a card of 330.
QSize SchedulingViewController::sizeForItemAtIndexPath(CollectionView *, const IndexPath &)
{
    return QSize(width() - 30, SchedulingCell::height);
}

void SchedulingViewController::didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    collectionView->deselectItemAtIndexPath(indexPath);
    if (indexPath.item() < m_items.size())
        openDetail(*m_items.at(indexPath.item()));
}

// Hands the detail all its values before the push, so they are in place when that screen is shown.
// It makes no request of its own: what the list reply holds is what the detail gets.
void SchedulingViewController::openDetail(const TransferWrapper &transfer)
{
    auto *detail = qobject_cast<SchedulingDetailViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::schedulingDetailViewController));
    if (!detail || !navigationController())
        return;
    // The detail takes a payee record, while the list has only what the cell can derive from the
    // transfer, so a record with just the name is made.
    auto payee = std::make_shared<BeneficiaryWrapper>();
    payee->name = SchedulingCell::payeeOf(transfer);
    detail->setSourceAccount(knownAccountNumbered(sessionAccounts(), transfer.originAccount));
    // Text that is not a number converts to 0, which the detail takes as no type.
    detail->setTransferType(transfer.type.toUInt());
    detail->setBeneficiary(payee);
    detail->setAmount(Decimal::fromString(transfer.amount));
    detail->setCurrency(transfer.currency);
    detail->setTransferDescription(transfer.transferDescription);
    detail->setOperationDate(transfer.operationDate);
    navigationController()->pushViewController(detail, true);
}

// The form derives both its transfer type and its title from the selected menu item, so that item
// is passed on before the push, ahead of the form building its rows.
void SchedulingViewController::addSchedule()
{
    auto *form = qobject_cast<TransfersViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::transfersViewController));
    if (!form || !navigationController())
        return;
    form->typeForMenuWrapper(MenuViewController::selectedItem(this));
    navigationController()->pushViewController(form, true);
}
