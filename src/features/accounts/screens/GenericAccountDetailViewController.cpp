/*
 * Loads the customer's liabilities accounts, puts the first in the header band and shows its
 * detail document below. The first account and one chosen in the picker both go through
 * updateViewForAcc, which stores the account, clears the old document and requests the new one.
 * The reply is filtered by the type of the stored account, so the account must be set before the
 * request goes out. If the accounts cannot be loaded, the band is hidden and the empty state takes
 * its room.
 */
#include "features/accounts/screens/GenericAccountDetailViewController.h"

#include "app/shell/Mivra.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/GenericLineGroupWrapper.h"
#include "client/models/accounts/GenericLineGroupsWrapper.h"
#include "client/requests/accounts/AccountDetailService.h"
#include "client/session/Session.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountListEmptyState.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

GenericAccountDetailViewController::GenericAccountDetailViewController(SessionCalls &calls, QWidget *parent)
    : GenericDetailViewController(calls, parent)
{
}

GenericAccountDetailViewController::~GenericAccountDetailViewController()
{
    // The collection view was given this object as empty-state source and delegate. Both are
    // cleared while the object is still whole, since base class and child widgets are torn down
    // after this body.
    if (collectionView()) {
        collectionView()->setEmptyDataSetSource(nullptr);
        collectionView()->setEmptyDataSetDelegate(nullptr);
    }
}

void GenericAccountDetailViewController::viewDidLoad()
{
    GenericDetailViewController::viewDidLoad();
    setTitle(NVLocalized("MENU_FINANCING_CREDITACCOUNTS_INFO"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    AccountListEmptyState::prepare(this, {});
    collectionView()->setEmptyDataSetSource(this);
    collectionView()->setEmptyDataSetDelegate(this);

    m_accChooserView = new AccountBand(BrandPalette::lightBackground(), this);
    m_accountNumberBtn = m_accChooserView->button();
    connect(m_accountNumberBtn, &QAbstractButton::clicked, this, &GenericAccountDetailViewController::accNumberBtn);
    // Places the new band and the list at once, without waiting for a real resize.
    resizeEvent(nullptr);
    getAccounts();
}

void GenericAccountDetailViewController::viewWillAppear(bool animated)
{
    GenericDetailViewController::viewWillAppear(animated);
    Mivra::setupNavigationBar(this);
}

void GenericAccountDetailViewController::resizeEvent(QResizeEvent *event)
{
    // Calls from this class pass null just to redo the layout, so only a real event reaches the
    // base class.
    if (event)
        GenericDetailViewController::resizeEvent(event);
    if (!m_accChooserView)
        return;
    const int width = this->width();
    m_accChooserView->setGeometry(0, 0, width, AccountBand::headerHeight);
    collectionView()->setGeometry(collectionFrame());
}

QRect GenericAccountDetailViewController::collectionFrame() const
{
    // isHidden tells only the band's own state. isVisible would also be false while the screen is
    // not on display, and the list would then start underneath the band.
    const int top = m_accChooserView && !m_accChooserView->isHidden() ? AccountBand::headerHeight : 0;
    return QRect(0, top, width(), qMax(0, height() - top));
}

void GenericAccountDetailViewController::getAccounts()
{
    showLoader();
    loadSessionAccounts(QStringLiteral("liabilities"),
                        [this](const std::shared_ptr<BankAccountResponseWrapper> &response, const Error &) {
                            if (response) {
                                m_bankAccResponse = response;
                                m_accList = response->accountWrapper;
                                // The loader is left up here: getGenericInfoForAccount hides it,
                                // at once without an account, otherwise when the detail request
                                // ends.
                                setupView();
                                collectionView()->reloadData();
                                return;
                            }
                            // No retry here: opening the screen again loads again.
                            m_accChooserView->hide();
                            // Has to follow the hide, so that collectionFrame finds no band and
                            // gives the list the full height.
                            resizeEvent(nullptr);
                            hideLoader();
                            setShowEmptyDataset(true);
                            collectionView()->reloadData();
                            AccountListEmptyState::showFailure(this);
                        });
}

void GenericAccountDetailViewController::setupView()
{
    if (m_accList.isEmpty()) {
        setShowEmptyDataset(true);
        AccountListEmptyState::showNothing(this);
    }
    // An empty list yields null here, which hides the band, clears the document and sends no
    // request.
    updateViewForAcc(m_accList.value(0));
}

void GenericAccountDetailViewController::updateViewForAcc(const std::shared_ptr<BankAccountWrapper> &account)
{
    m_account = account;
    m_accChooserView->showAccount(account ? *account : BankAccountWrapper());
    m_accChooserView->setVisible(!m_accList.isEmpty());
    // The band may just have been shown or hidden, which moves the top of the list.
    resizeEvent(nullptr);
    // The previous account's document never shows under this one.
    setWrapper(nullptr);
    collectionView()->reloadData();
    getGenericInfoForAccount(account);
}

void GenericAccountDetailViewController::getGenericInfoForAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    const QByteArray detailLoad = QByteArrayLiteral("detail");
    if (!account) {
        // A detail load still under way belongs to an account no longer shown, and without a new
        // request no reply would hide the loader.
        dropLoad(detailLoad);
        hideLoader();
        return;
    }
    showLoader();
    call(
        std::make_shared<AccountDetailService>(account->accountId),
        [this](const QVariant &result) {
            hideLoader();
            setWrapper(setupGenericDetail(ResultModels::modelOf<GenericDetailWrapper>(result)));
            setShowEmptyDataset(true);
            collectionView()->reloadData();
        },
        [this](const Error &) {
            // The document was already cleared in updateViewForAcc, so the reload finds none to
            // show.
            hideLoader();
            setShowEmptyDataset(true);
            collectionView()->reloadData();
        },
        {.kind = detailLoad});
}

std::shared_ptr<GenericDetailWrapper>
GenericAccountDetailViewController::setupGenericDetail(const std::shared_ptr<GenericDetailWrapper> &reply) const
{
    // Only type CRR is filtered; a null reply and other accounts' documents pass through
    // unchanged.
    if (!reply || !m_account || m_account->accountType != QStringLiteral("CRR"))
        return reply;
    auto &groups = reply->lineGroups;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups.at(i)->lineGroup && groups.at(i)->lineGroup->label == QStringLiteral("NIB/IBAN")) {
            // Changes the reply itself, not a copy, and stops at the first match: groups A,
            // NIB/IBAN, B become A, B.
            groups.removeAt(i);
            break;
        }
    }
    return reply;
}

void GenericAccountDetailViewController::accNumberBtn()
{
    AccountSelectorViewController::open(this, this, false, m_bankAccResponse);
}

void GenericAccountDetailViewController::didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    // Takes the same path as the first account, so choosing the account already shown requests its
    // document again.
    updateViewForAcc(account);
}
