/*
 * Shows the accounts of one type as cards, hands the tapped one to the delegate and takes itself
 * off the navigation stack. A reply, given by the opener or loaded from the session, goes through
 * takeList, which settles the type to start with and keeps the complete list; a later choice of
 * type filters that kept list again without a new request. viewDidLoad is the first to read the
 * assets flag, the reply and the two account switches, so they must be set before that. The static
 * filters use no screen state, so other screens can share them.
 */
#include "features/accounts/screens/AccountSelectorViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountTypeWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/session/Session.h"
#include "features/accounts/OperationAccPickerCell.h"
#include "features/accounts/screens/AccountListEmptyState.h"
#include "features/accounts/screens/AccountSelectorViewControllerDelegate.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "ui/cells/PickerInput.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QLineEdit>

namespace {

constexpr int accountSelectorMargin = 20;
constexpr int infoHeight = 40;
constexpr int accountSelectorButtonHeight = 50;
constexpr int accountSelectorArrowSide = 16;

} // namespace

AccountSelectorViewController::AccountSelectorViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

AccountSelectorViewController::~AccountSelectorViewController()
{
    // The cards ask this screen while they go.
    if (m_collectionView) {
        // The collection view is a child widget, deleted by the QWidget destructor after this
        // class's own part is gone, so its pointers back here are cleared while they still lead to
        // a whole object.
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
        m_collectionView->setEmptyDataSetSource(nullptr);
        m_collectionView->setEmptyDataSetDelegate(nullptr);
    }
}

AccountSelectorViewControllerDelegate *AccountSelectorViewController::delegate() const
{
    return dynamic_cast<AccountSelectorViewControllerDelegate *>(m_delegate.data());
}

void AccountSelectorViewController::setDelegate(AccountSelectorViewControllerDelegate *delegate)
{
    // The delegate interface is no QObject, so a cross-cast finds the QObject side of the same
    // object for the QPointer to watch. A delegate that is not also a QObject ends up as null and
    // is not told of the choice.
    m_delegate = dynamic_cast<QObject *>(delegate);
}

void AccountSelectorViewController::open(ViewController *opener, AccountSelectorViewControllerDelegate *delegate,
                                         bool assets, const std::shared_ptr<BankAccountResponseWrapper> &response)
{
    // Made only where it can be pushed, so that no picker is left without an owner.
    if (!opener->navigationController())
        return;
    auto *picker = qobject_cast<AccountSelectorViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::accountSelectorViewController));
    if (!picker)
        return;
    picker->setDelegate(delegate);
    // The DO-only and nature-19 switches keep their default of false here; a screen that needs
    // them makes the picker itself and sets them before pushing it.
    picker->setAssets(assets);
    picker->setBankAccountResponse(response);
    opener->navigationController()->pushViewController(picker, true);
}

bool AccountSelectorViewController::passesNature19Rule(const QString &accountNumber)
{
    // The length is tested first, so "12345" fails for being too short. "0012319456" ends in
    // "19456" and fails, while "0012345619" ends in "45619" and passes, since a 19 elsewhere does
    // not count.
    return accountNumber.size() > 5 && !accountNumber.right(5).startsWith(QStringLiteral("19"));
}

void AccountSelectorViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    setTitle(NVLocalized("Generic.Accounts"));

    m_infoLabel = View::plainLabel(this, 14, Qt::gray);
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setText(NVLocalized("ACCOUNT_SELECTOR_INFO"));

    m_accTypeBtn = new ZELUIButton(this);
    m_accTypeBtn->setTitleColor(BrandPalette::brandGreen());
    m_accTypeBtn->setNormalBackgroundColor(Qt::white);
    m_accTypeBtn->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    auto *arrow = new TintedImageView(imageNamed(QStringLiteral("arrow_rigth")), m_accTypeBtn);
    arrow->setTintColor(BrandPalette::brandGreen());
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_accTypeArrow = arrow;
    connect(m_accTypeBtn, &QAbstractButton::clicked, this, &AccountSelectorViewController::accTypeBtnPressed);

    m_collectionView = new CollectionView(this);
    View::setBackgroundColor(m_collectionView->viewport(), BrandPalette::lightBackground());
    m_collectionView->registerCell<OperationAccPickerCell>(QString::fromLatin1(OperationAccPickerCell::identifier));
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    AccountListEmptyState::prepare(this, [this] { loadAccounts(); });
    m_collectionView->setEmptyDataSetSource(this);
    m_collectionView->setEmptyDataSetDelegate(this);
    layoutViews();

    if (m_bankAccountResponse) {
        AccountListEmptyState::showNothing(this);
        setShowEmptyDataset(true);
        takeList(*m_bankAccountResponse);
    } else {
        loadAccounts();
    }
}

// A resize can come before viewDidLoad has made the views. The collection view is made last, so
// once it exists the others do too.
void AccountSelectorViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    if (m_collectionView)
        layoutViews();
}

void AccountSelectorViewController::layoutViews()
{
    const int width = this->width();
    m_infoLabel->setGeometry(accountSelectorMargin, accountSelectorMargin / 2, width - 2 * accountSelectorMargin,
                             infoHeight);
    // The info label spans 10 to 50, the button 50 to 100, and the cards take what is left below;
    // on a screen shorter than 100 their height is held at 0 instead of going negative.
    const int buttonTop = accountSelectorMargin / 2 + infoHeight;
    m_accTypeBtn->setGeometry(0, buttonTop, width, accountSelectorButtonHeight);
    m_accTypeArrow->setGeometry(width - 40, (accountSelectorButtonHeight - accountSelectorArrowSide) / 2,
                                accountSelectorArrowSide, accountSelectorArrowSide);
    const int listTop = buttonTop + accountSelectorButtonHeight;
    m_collectionView->setGeometry(0, listTop, width, qMax(0, height() - listTop));
    emptyView()->setGeometry(m_collectionView->viewport()->rect());
}

void AccountSelectorViewController::loadAccounts()
{
    showLoader();
    const QString filter = m_assets ? QStringLiteral("assets") : QStringLiteral("liabilities");
    loadSessionAccounts(filter, [this](const std::shared_ptr<BankAccountResponseWrapper> &response, const Error &) {
        setShowEmptyDataset(true);
        hideLoader();
        if (response) {
            AccountListEmptyState::showNothing(this);
            takeList(*response);
        } else {
            // A failed load empties the kept lists as well as the cards, so no accounts of an
            // earlier load stay on offer beside the failure state.
            m_accountTypes.clear();
            m_allAccounts.clear();
            m_accounts.clear();
            m_collectionView->reloadData();
            AccountListEmptyState::showFailure(this);
        }
    });
}

// Both ways in, a given reply and a loaded one, meet here. The type is settled first because the
// last step filters the new list by it.
void AccountSelectorViewController::takeList(const BankAccountResponseWrapper &response)
{
    if (m_showOnlyDOAccounts)
        m_accTypeBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSelectedType(offeredType(response, m_showOnlyDOAccounts));
    // The accounts may come in either of two lists; the balance list counts when the account list
    // is empty.
    m_allAccounts = response.accountWrapper.isEmpty() ? response.balanceWrapper : response.accountWrapper;
    m_accountTypes = response.accountTypeWrapper;
    accountsForType(m_selectedType);
}

void AccountSelectorViewController::setSelectedType(const std::shared_ptr<BankAccountTypeWrapper> &type)
{
    m_selectedType = type;
    m_accTypeBtn->setText(View::buttonTitle(type ? type->typeDescription : QString()));
}

void AccountSelectorViewController::accountsForType(const std::shared_ptr<BankAccountTypeWrapper> &type)
{
    // Filtering starts from the complete list, not from the cards now shown, so going back to an
    // earlier type brings its accounts back.
    m_accounts = offeredAccounts(m_allAccounts, type, m_excludeAccountsNature19);
    m_collectionView->reloadData();
}

std::shared_ptr<BankAccountTypeWrapper>
AccountSelectorViewController::offeredType(const BankAccountResponseWrapper &response, bool showOnlyDOAccounts)
{
    if (showOnlyDOAccounts) {
        for (const auto &candidate : response.accountTypeWrapper) {
            if (candidate->identifier == QStringLiteral("DO"))
                return candidate;
        }
    }
    // value(0) gives a null type for an empty list, which offeredAccounts turns into no accounts.
    return response.accountTypeWrapper.value(0);
}

QList<std::shared_ptr<BankAccountWrapper>>
AccountSelectorViewController::offeredAccounts(const QList<std::shared_ptr<BankAccountWrapper>> &accounts,
                                               const std::shared_ptr<BankAccountTypeWrapper> &type,
                                               bool excludeAccountsNature19)
{
    // No type means nothing on offer, not the whole list.
    QList<std::shared_ptr<BankAccountWrapper>> offered;
    if (!type)
        return offered;
    // Codes are compared as text: a code is never a pattern.
    for (const auto &account : accounts) {
        if (account->accountType == type->identifier
            && (!excludeAccountsNature19 || passesNature19Rule(account->accountNumber)))
            offered.append(account);
    }
    return offered;
}

int AccountSelectorViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_accounts.size());
}

CollectionViewCell *AccountSelectorViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                          const IndexPath &indexPath)
{
    auto *cell = static_cast<OperationAccPickerCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(OperationAccPickerCell::identifier), indexPath));
    // A dequeued cell may have shown another account, so the account, image and tint are set anew.
    // m_chosenItem starts at -1, which matches no card.
    cell->setAccount(m_accounts.value(indexPath.item()));
    cell->imageView()->setImage(imageNamed(QStringLiteral("icon_selected")));
    cell->imageView()->setTintColor(indexPath.item() == m_chosenItem ? BrandPalette::brandGreen()
                                                                     : BrandPalette::lightBackground());
    return cell;
}

QSize AccountSelectorViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &)
{
    return QSize(collectionView->viewport()->width(), cardHeight);
}

void AccountSelectorViewController::tintCard(const IndexPath &indexPath, const QColor &color)
{
    if (auto *cell = qobject_cast<OperationAccPickerCell *>(m_collectionView->cellForItemAtIndexPath(indexPath)))
        cell->imageView()->setTintColor(color);
}

void AccountSelectorViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    // The first tap wins: the picker is already leaving.
    if (m_chosenItem >= 0 || indexPath.item() >= m_accounts.size())
        return;
    // Marked before the delegate runs, so a tap that arrives during that call is already refused.
    m_chosenItem = indexPath.item();
    tintCard(indexPath, BrandPalette::brandGreen());
    if (AccountSelectorViewControllerDelegate *opener = delegate())
        opener->didSelectAccount(m_accounts.at(m_chosenItem));
    ViewAnimation::after(popDelaySeconds, this, [this] {
        // Back may have taken the picker off already: then the opener stays.
        NavigationController *stack = navigationController();
        // Checking for the top also covers an opener that pushed a screen of its own in
        // didSelectAccount: popping would remove that one instead.
        if (stack && stack->topViewController() == this)
            stack->popViewController(true);
    });
}

// The chosen card keeps its green mark even if the list deselects it while the picker is leaving.
void AccountSelectorViewController::didDeselectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    if (indexPath.item() != m_chosenItem)
        tintCard(indexPath, BrandPalette::lightBackground());
}

void AccountSelectorViewController::accTypeBtnPressed()
{
    QStringList rows;
    for (const auto &type : m_accountTypes)
        rows.append(type->typeDescription);
    // Rows follow the order of m_accountTypes, so doneTouched can use the row number as an index
    // into it.
    m_typePicker = PickerInput::brandWheel(rows, typePickerTag);
    const PickerInput input = PickerInput::bringUpOnScreen(this, m_typePicker, m_inputView, [this] { doneTouched(); });
    m_pickerTextField = input.field;
    m_inputView = input.inputView;
}

void AccountSelectorViewController::doneTouched()
{
    // The wheel is held weakly and the types may have been cleared by a failed load since it
    // opened, so a missing wheel or a row out of range leaves the type as it was.
    const int row = m_typePicker ? m_typePicker->selectedRow() : -1;
    if (row < 0 || row >= m_accountTypes.size())
        return;
    setSelectedType(m_accountTypes.at(row));
    accountsForType(m_selectedType);
}
