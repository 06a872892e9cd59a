/*
 * Loads the session's accounts, keeps those that pass the filters and shows them as cards; a
 * tapped card builds the next screen and pushes it a moment later. Accounts arrive by
 * updateAccounts(), from the first load, the retry button or a posted notification, and by the
 * cache's own reload notice. Both ways end in setAccountArray(), which fills the one list that the
 * data source methods and the tap handler read by row. m_pushPending ties the tap to the screen's
 * life: pushLater() sets it and viewWillAppear() clears it.
 */
#include "features/transfers/OperationAccPickerViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/menu/MenuViewController.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/session/Session.h"
#include "features/accounts/OperationAccPickerCell.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/BrandBand.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString operationAccPickerAssetsFilter = QStringLiteral("assets");

// The number marks nature 19 when its last five characters begin with "19"; too short a number is no account.
bool isNature19OrShort(const QString &accountNumber)
{
    // For example "000123419001" ends in "19001" and matches, while "000123410019" ends in "10019"
    // and does not: a 19 elsewhere in the number does not count. Numbers of five characters or
    // fewer, the empty one included, match by length alone.
    return accountNumber.size() < 6 || accountNumber.right(5).startsWith(QLatin1String("19"));
}

} // namespace

OperationAccPickerViewController::OperationAccPickerViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

OperationAccPickerViewController::~OperationAccPickerViewController()
{
    // Drops both observers added in viewDidLoad(), whose handlers hold this picker's raw pointer.
    NotificationCenter::defaultCenter()->removeObserver(this);
}

void OperationAccPickerViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());

    m_topSelectedView = new BrandBand(this);
    m_collectionView = new CollectionView(this);
    View::setBackgroundColor(m_collectionView, BrandPalette::lightBackground());
    m_collectionView->registerCell<OperationAccPickerCell>(QString::fromLatin1(OperationAccPickerCell::identifier));
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->setEmptyDataSetSource(this);
    m_collectionView->setEmptyDataSetDelegate(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_topSelectedView);
    layout->addWidget(m_collectionView, 1);

    NVEmptyView *empty = emptyView();
    empty->emptyImageView()->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("empty_operations"))));
    empty->emptyLabel()->setText(NVLocalized("FAILED_ACCOUNT_LIST"));
    ZELUIButton *retry = empty->emptyButton();
    retry->setText(View::buttonTitle(NVLocalized("RETRY_BUTTON")));
    retry->setTitleColor(BrandPalette::brandGreen());
    retry->setNormalBorderColor(BrandPalette::brandGreen());
    connect(retry, &QAbstractButton::clicked, this, &OperationAccPickerViewController::didPressBtnOnEmptyView);
    setCustomEmptyViewForEmptyDataset(empty);

    // Comes after the list and the empty view are set up, because the answer's handler uses
    // m_collectionView without a null check.
    updateAccounts();
    NotificationCenter::defaultCenter()->addObserver(
        this, QString::fromLatin1(updateAccountsNotification),
        [this](const NotificationCenter::Notification &) { updateAccounts(); });
    // The cards show balances: they follow each load of the session's accounts.
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(AccountsCache::reloadedNotification),
                                                     [this](const NotificationCenter::Notification &) {
                                                         // Swaps each account held for the cache's latest
                                                         // record, in the same order. The result passes the
                                                         // filters again, so an account whose new record no
                                                         // longer fits loses its card. Accounts not already
                                                         // held are not added here; that takes
                                                         // updateAccounts().
                                                         QList<std::shared_ptr<BankAccountWrapper>> latest;
                                                         for (const auto &account : std::as_const(m_accountArray))
                                                             latest << session()->accounts().latestRecord(account);
                                                         setAccountArray(latest);
                                                     });
}

void OperationAccPickerViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    // Back on screen: the earlier push is over, a card may be chosen again.
    m_pushPending = false;
    // Without a session there is nothing to refresh. New records reach the cards through the
    // reload observer added in viewDidLoad(), not through a return value here.
    if (Session *running = session())
        running->accounts().reloadIfStale();
}

void OperationAccPickerViewController::viewDidAppear(bool animated)
{
    GenericViewController::viewDidAppear(animated);
    // In its place in the reveal container only now: the side-menu button.
    Mivra::setupNavigationBar(this);
}

void OperationAccPickerViewController::updateAccounts()
{
    showLoader();
    loadSessionAccounts(operationAccPickerAssetsFilter,
                        [this](const std::shared_ptr<BankAccountResponseWrapper> &response, const Error &error) {
                            // The empty view serves two cases: a failed load offers the retry
                            // button, while a successful load without accounts shows only its
                            // text. On failure m_accountArray is left as it was.
                            const bool failed = !error.isNull();
                            emptyView()->emptyButton()->setVisible(failed);
                            emptyView()->emptyLabel()->setText(
                                NVLocalized(failed ? "FAILED_ACCOUNT_LIST" : "ACCOUNTS_EMPTY"));
                            if (!failed && response)
                                setAccountArray(response->accountWrapper);
                            setShowEmptyDataset(true);
                            // setAccountArray() has reloaded the list only if the load succeeded,
                            // and before the empty view was switched on; this reload covers the
                            // failure too.
                            m_collectionView->reloadData();
                            // The cards shown stay.
                            hideLoader();
                        });
}

void OperationAccPickerViewController::didPressBtnOnEmptyView()
{
    updateAccounts();
}

// Builds a fresh list and swaps it in at the end, so passing the picker's own accountArray() is
// fine. Accounts filtered out are not remembered: loosening a filter later brings them back only
// with a new load. The filter setters do not run this themselves.
void OperationAccPickerViewController::setAccountArray(const QList<std::shared_ptr<BankAccountWrapper>> &accounts)
{
    QList<std::shared_ptr<BankAccountWrapper>> kept;
    for (const auto &account : accounts) {
        // The type must equal "DO" exactly, case included.
        if (m_showOnlyDOAccounts && account->accountType != QLatin1String("DO"))
            continue;
        // Each code narrows the list again: an account passes only when its currency equals all of them.
        const bool currencyAllowed = std::all_of(m_allowedCurrency.cbegin(), m_allowedCurrency.cend(),
                                                 [&account](const QString &code) { return account->currency == code; });
        // With no codes set, all_of is true for the empty range and every currency passes.
        if (!currencyAllowed)
            continue;
        // With this filter on, numbers shorter than six characters are dropped as well, not only
        // those of nature 19.
        if (m_excludeAccountsNature19 && isNature19OrShort(account->accountNumber))
            continue;
        kept << account;
    }
    m_accountArray = kept;
    // Null until viewDidLoad(): accounts set earlier are just stored, and the list reads them once
    // it exists.
    if (m_collectionView)
        m_collectionView->reloadData();
}

int OperationAccPickerViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_accountArray.size());
}

CollectionViewCell *OperationAccPickerViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                             const IndexPath &indexPath)
{
    // The cast relies on viewDidLoad() registering OperationAccPickerCell under this same
    // identifier; another cell class there would make it invalid.
    auto *cell = static_cast<OperationAccPickerCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(OperationAccPickerCell::identifier), indexPath));
    // value() yields a null account for a row beyond the list instead of reading out of bounds.
    cell->setAccount(m_accountArray.value(indexPath.item()));
    cell->imageView()->setImage(imageNamed(QStringLiteral("icon_selected")));
    // Cells are reused, so the tint is set both ways from the list's selection; otherwise a card
    // could keep the mark of the account its cell showed before.
    const bool chosen = collectionView->indexPathsForSelectedItems().contains(indexPath);
    cell->imageView()->setTintColor(chosen ? BrandPalette::brandGreen() : BrandPalette::lightBackground());
    return cell;
}

QSize OperationAccPickerViewController::sizeForItemAtIndexPath(CollectionView *, const IndexPath &)
{
    // The picker's full width, so the spacing between items of a row never comes into play.
    return QSize(width(), cardHeight);
}

QMargins OperationAccPickerViewController::insetForSectionAtIndex(CollectionView *, int)
{
    return QMargins(0, 20, 0, 20);
}

int OperationAccPickerViewController::minimumInteritemSpacingForSectionAtIndex(CollectionView *, int)
{
    return 10;
}

int OperationAccPickerViewController::minimumLineSpacingForSectionAtIndex(CollectionView *, int)
{
    return 10;
}

void OperationAccPickerViewController::setCardChosen(const IndexPath &indexPath, bool chosen)
{
    // A card with no cell at the moment is skipped; cellForItemAtIndexPath() gives it the right
    // tint from the selection when its cell is next made.
    if (auto *cell = qobject_cast<OperationAccPickerCell *>(m_collectionView->cellForItemAtIndexPath(indexPath)))
        cell->imageView()->setTintColor(chosen ? BrandPalette::brandGreen() : BrandPalette::lightBackground());
}

void OperationAccPickerViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    // Marked before the pending test, so a second tap within the delay still shows its mark but
    // builds no second screen.
    setCardChosen(indexPath, true);
    if (m_pushPending)
        return;
    ViewController *next = nullptr;
    if (MenuViewController::selectedItemIdentifier(this) == paymentsMenuIdentifier) {
        // Null while the payment form is not built: the tap then opens nothing.
        next =
            StoryboardNorvik::instantiateViewController(ScreenId::paymentsViewController, StoryboardName::operations);
    } else {
        auto *form = qobject_cast<TransfersViewController *>(
            StoryboardNorvik::instantiateViewController(ScreenId::transfersViewController, StoryboardName::operations));
        if (form) {
            // The source account and the menu's transfer type are put on the form now, ahead of
            // the delayed push, so the form already has them when it comes on screen.
            form->model().setSource(m_accountArray.value(indexPath.item()));
            form->typeForMenuWrapper(MenuViewController::selectedItem(this));
        }
        next = form;
    }
    // With no screen built, m_pushPending stays false and the next tap may try again.
    if (next)
        pushLater(next);
}

// The screen has no owner until it is pushed, so this method answers for it during the delay. If
// the picker is in no navigation stack by then, the screen is deleted; if it was destroyed
// meanwhile, the QPointer is null and the delete does nothing. In both cases m_pushPending stays
// set until the picker appears again.
void OperationAccPickerViewController::pushLater(ViewController *next)
{
    m_pushPending = true;
    QPointer<ViewController> screen = next;
    ViewAnimation::after(0.2, this, [this, screen] {
        if (screen && navigationController())
            navigationController()->pushViewController(screen, true);
        else
            delete screen.data();
    });
}

void OperationAccPickerViewController::didDeselectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    setCardChosen(indexPath, false);
}
