/*
 * Takes a request for bank checks (account, type, quantity, delivery branch, instructions) and
 * sends it. Accounts, branches and types are asked for at once and may arrive in any order, so
 * whatever arrives is stored and the parts that depend on it are worked out again.
 * updateTopViewForAccount is the one place that sets the account, and from it follow the types on
 * offer, since a type must match the account's currency. Sending goes through validate(), and the
 * kept call then decides whether the button may be pressed again.
 */
#include "features/accounts/screens/BankCheckViewController.h"

#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/core/TextLimits.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/exchange/BankCheckTypeWrapper.h"
#include "client/requests/exchange/ListBankCheckTypesService.h"
#include "client/requests/exchange/SendMailBankCheckService.h"
#include "client/session/Call.h"
#include "client/session/Session.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountFormArea.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "features/accounts/screens/BranchesViewController.h"
#include "features/accounts/screens/RequestResult.h"
#include "features/accounts/screens/SessionBranches.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/views/CharacterLimit.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "ui/cells/PickerInput.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/RefusalNote.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/extensions/Keyboard.h"
#include "ui/extensions/TextFieldDelegate.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int bankCheckMargin = 20;
constexpr int bankCheckBandHeight = 70;
constexpr int bankCheckCaptionHeight = 20;
constexpr int bankCheckControlHeight = 44;
constexpr int instructionsHeight = 90;

// A choice of the form: its title in the brand's green.
ZELUIButton *formButton(AccountFormArea *form)
{
    ZELUIButton *button = form->addButton();
    button->setTitleColor(BrandPalette::brandGreen());
    return button;
}

} // namespace

BankCheckViewController::BankCheckViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void BankCheckViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    // The views come first because a load may fill them straight away: loadTypes writes the type
    // button before it returns when the session already has the types.
    buildViews();
    // "1" when the form loads and after a new request, never over what the customer typed.
    m_amountTextField->setText(QStringLiteral("1"));
    loadAccounts();
    loadBranches(false);
    loadTypes();
    // The balance header follows each load of the session's accounts, as after an unknown outcome.
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(AccountsCache::reloadedNotification),
                                                     [this](const NotificationCenter::Notification &) {
                                                         // Without an account there is nothing to refresh;
                                                         // the first one is set by the callback of
                                                         // loadAccounts. A type already chosen survives the
                                                         // refresh if it is still on offer.
                                                         if (m_account)
                                                             updateTopViewForAccount(
                                                                 session()->accounts().latestRecord(m_account));
                                                     });
}

void BankCheckViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    Mivra::setupNavigationBar(this);
}

void BankCheckViewController::buildViews()
{
    m_topView = new QWidget(this);
    View::setBackgroundColor(m_topView, BrandPalette::brandGreen());
    m_accountBand = new AccountBand(BrandPalette::lightBackground(), m_topView);
    m_accNumberBtn = m_accountBand->button();
    connect(m_accNumberBtn, &QAbstractButton::clicked, this, [this] {
        auto *picker = qobject_cast<AccountSelectorViewController *>(
            StoryboardNorvik::instantiateViewController(ScreenId::accountSelectorViewController));
        if (!picker || !navigationController())
            return;
        // Set up by hand because AccountSelectorViewController::open does not set the DO-only and
        // nature-19 switches. They must agree with the two true arguments in firstOfferedAccount
        // and isOffered, or the customer could pick an account that validate() then refuses.
        picker->setDelegate(this);
        picker->setAssets(true);
        picker->setShowOnlyDOAccounts(true);
        picker->setExcludeAccountsNature19(true);
        picker->setBankAccountResponse(session() ? session()->accounts().response() : nullptr);
        navigationController()->pushViewController(picker, true);
    });
    m_availableBalanceInfoLabel = View::plainLabel(m_topView, 12, BrandPalette::lightBackground());
    m_availableBalanceInfoLabel->setText(NVLocalized("ACCOUNT_AVAILABLE_BALANCE"));
    m_accBalanceLabel = View::plainLabel(m_topView, 16, Qt::white);
    m_accBalanceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_scrollView = new AccountFormArea(this);
    m_content = m_scrollView->content();

    // layoutViews finds the captions by index, so this order has to match its calls caption(0) to
    // caption(3).
    for (const char *key : {"BANK_CHECK_TYPE", "BANK_QUANTITY", "BANK_DELIVERY", "BANK_INSTRUCTIONS"}) {
        QLabel *caption = View::plainLabel(m_content, 14, BrandPalette::captionGray());
        caption->setText(NVLocalized(key));
        m_captions.append(caption);
    }
    m_bankCheckTypeBtn = formButton(m_scrollView);
    connect(m_bankCheckTypeBtn, &QAbstractButton::clicked, this, &BankCheckViewController::onBankCheckTypeButton);
    m_amountTextField = new NVTextField(m_content);
    m_amountTextField->setPadding(10);
    m_amountTextField->setDelegate(this);
    TextFieldDelegate::install(this, m_amountTextField);
    m_numberLotsInfoLabel = View::plainLabel(m_content, 14, BrandPalette::brandGreen());
    m_numberLotsInfoLabel->setText(NVLocalized("BANK_NUMBER_LOTS"));
    m_deliveryBtn = formButton(m_scrollView);
    connect(m_deliveryBtn, &QAbstractButton::clicked, this, &BankCheckViewController::onDeliveryButton);
    m_instructionsDetailInfoLabel = View::plainLabel(m_content, 12, BrandPalette::captionGray());
    m_instructionsDetailInfoLabel->setText(NVLocalized("BANK_INSTRUCTIONS_DETAIL"));
    m_instructionsDetailInfoLabel->setWordWrap(true);
    m_instructionsTextView = new QPlainTextEdit(m_content);
    // The bank takes the instructions on one line, as any text but a message's.
    CharacterLimit::apply(m_instructionsTextView, TextLimits::otherText, CharacterLimit::Lines::one);
    m_instructionsRefusal = new RefusalNote(m_instructionsTextView, NVLocalized("BANK_INSTRUCTIONS"), m_content);
    connect(m_instructionsRefusal, &RefusalNote::changed, this, &BankCheckViewController::layoutViews);

    m_sendRequestBtn = new ZELUIButton(m_content);
    m_sendRequestBtn->setNormalBackgroundColor(BrandPalette::brandGreen());
    m_sendRequestBtn->setNormalBorderColor(BrandPalette::brandGreen());
    m_sendRequestBtn->setHighlitedBackgroundColor(BrandPalette::lightBackground());
    m_sendRequestBtn->setTitleColor(BrandPalette::lightBackground());
    m_sendRequestBtn->setCornerRadius(7);
    m_sendRequestBtn->setText(View::buttonTitle(NVLocalized("SEND_REQUEST")));
    connect(m_sendRequestBtn, &QAbstractButton::clicked, this, &BankCheckViewController::onSendRequestButton);
    layoutViews();
}

void BankCheckViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    if (m_scrollView)
        layoutViews();
}

// Places the views from two inputs besides the size: m_topViewHeight, which is 0 while the
// keyboard has pushed the header away, and whether the refusal note shows.
void BankCheckViewController::layoutViews()
{
    const int width = this->width();
    m_topView->setGeometry(0, 0, width, m_topViewHeight);
    m_topView->setVisible(m_topViewHeight > 0);
    m_accountBand->setGeometry(0, 0, width, bankCheckBandHeight);
    m_availableBalanceInfoLabel->setGeometry(bankCheckMargin, bankCheckBandHeight, width / 2 - bankCheckMargin,
                                             AccountBand::headerHeight - bankCheckBandHeight);
    m_accBalanceLabel->setGeometry(width / 2, bankCheckBandHeight, width / 2 - bankCheckMargin,
                                   AccountBand::headerHeight - bankCheckBandHeight);
    m_scrollView->setGeometry(0, m_topViewHeight, width, qMax(0, height() - m_topViewHeight));

    const int inner = width - 2 * bankCheckMargin;
    int y = bankCheckMargin;
    // Each caption moves y on by 24. The first stands at 20, its button at 44 to 88, and the next
    // caption at 108.
    const auto caption = [&](int index) {
        m_captions.at(index)->setGeometry(bankCheckMargin, y, inner, bankCheckCaptionHeight);
        y += bankCheckCaptionHeight + 4;
    };
    caption(0);
    m_bankCheckTypeBtn->setGeometry(bankCheckMargin, y, inner, bankCheckControlHeight);
    y += bankCheckControlHeight + bankCheckMargin;
    caption(1);
    // At a width of 340 inner is 300: the quantity field gets 100, and the label beside it starts
    // at 130 and is 190 wide, ending at the right margin of 320.
    m_amountTextField->setGeometry(bankCheckMargin, y, inner / 3, bankCheckControlHeight);
    m_numberLotsInfoLabel->setGeometry(bankCheckMargin + inner / 3 + 10, y, inner - inner / 3 - 10,
                                       bankCheckControlHeight);
    y += bankCheckControlHeight + bankCheckMargin;
    caption(2);
    m_deliveryBtn->setGeometry(bankCheckMargin, y, inner, bankCheckControlHeight);
    y += bankCheckControlHeight + bankCheckMargin;
    caption(3);
    m_instructionsDetailInfoLabel->setGeometry(bankCheckMargin, y, inner, 2 * bankCheckCaptionHeight);
    y += 2 * bankCheckCaptionHeight + 4;
    m_instructionsTextView->setGeometry(bankCheckMargin, y, inner, instructionsHeight);
    y += instructionsHeight;
    // What the instructions refused is said under them, and the button moves down to make room.
    m_instructionsRefusal->setGeometry(bankCheckMargin, y + 2, inner, m_instructionsRefusal->heightForWidth(inner));
    // isVisibleTo asks whether the note would show once the form does, so the layout is also right
    // before the screen is on view.
    if (m_instructionsRefusal->isVisibleTo(m_content))
        y += m_instructionsRefusal->height() + 2;
    y += bankCheckMargin;
    m_sendRequestBtn->setGeometry(bankCheckMargin, y, inner, bankCheckControlHeight);
    m_content->resize(width, y + bankCheckControlHeight + bankCheckMargin);
}

// Called as a load ends, by success or failure; the loader stays up while isLoading() still
// reports one running.
void BankCheckViewController::loadEnded()
{
    if (!isLoading())
        hideLoader();
}

void BankCheckViewController::loadAccounts()
{
    m_accListLoading = true;
    showLoader();
    loadSessionAccounts(QString(), [this](const std::shared_ptr<BankAccountResponseWrapper> &, const Error &error) {
        m_accListLoading = false;
        // The account comes from the session's stored reply, by the same rules as the picker, and
        // not from the callback's argument. A failed load passes null, which clears the header to
        // a dash and leaves no types on offer.
        updateTopViewForAccount(error.isNull() ? firstOfferedAccount() : nullptr);
        loadEnded();
    });
}

void BankCheckViewController::loadBranches(bool openPicker)
{
    m_branchesLoading = SessionBranches::load(
        this, openPicker,
        [this, openPicker](const QList<std::shared_ptr<BankBranchWrapper>> &branches) {
            takeBranches(branches);
            if (openPicker)
                openBranches();
        },
        [this] {
            m_branchesLoading = false;
            loadEnded();
        });
    if (m_branchesLoading)
        showLoader();
}

void BankCheckViewController::takeBranches(const QList<std::shared_ptr<BankBranchWrapper>> &branches)
{
    // The first branch is preselected only while none is chosen, so a later load does not replace
    // the customer's choice.
    m_branchList = branches;
    if (!m_selectedBranch)
        didSelectBranch(branches.value(0));
}

void BankCheckViewController::loadTypes()
{
    // Types are kept in the session, so a later visit makes no request. An empty list does not
    // count as kept and is asked for again.
    if (session() && !session()->checkTypes().isEmpty()) {
        takeTypes(session()->checkTypes());
        return;
    }
    m_typesLoading = true;
    showLoader();
    call(
        std::make_shared<ListBankCheckTypesService>(),
        [this](const QVariant &result) {
            m_typesLoading = false;
            const auto types = ResultModels::listOf<BankCheckTypeWrapper>(result);
            session()->setCheckTypes(types);
            takeTypes(types);
            loadEnded();
        },
        [this](const Error &) {
            m_typesLoading = false;
            loadEnded();
        });
}

void BankCheckViewController::takeTypes(const QList<std::shared_ptr<BankCheckTypeWrapper>> &types)
{
    m_allTypes = types;
    offerTypes();
}

// Runs when either the account or the types change, and whichever arrives last completes the list.
// While one of them is missing the list stays empty.
void BankCheckViewController::offerTypes()
{
    m_bankCheckList.clear();
    for (const auto &type : std::as_const(m_allTypes)) {
        if (m_account && type->currency == m_account->currency)
            m_bankCheckList.append(type);
    }
    // The chosen type is kept if it is still in the list, compared by pointer, not by content.
    // Going from an account in one currency to one in another drops it for the first type of the
    // new currency, or for null when there is none.
    selectType(m_bankCheckList.contains(m_selectedType) ? m_selectedType : m_bankCheckList.value(0));
}

std::shared_ptr<BankAccountWrapper> BankCheckViewController::firstOfferedAccount() const
{
    const auto response = session() ? session()->accounts().response() : nullptr;
    if (!response)
        return nullptr;
    // The two true arguments ask for DO accounts and leave out those of nature 19, as the picker
    // is set up in buildViews. value(0) is null when no account qualifies.
    return AccountSelectorViewController::offeredAccounts(
               sessionAccounts(), AccountSelectorViewController::offeredType(*response, true), true)
        .value(0);
}

// Runs the one account through the picker's filter as a list of its own. Its type and number
// decide, not its presence in the session's list, so a refreshed record of the same account still
// passes. Without a stored reply there is no type to compare with and the answer is no.
bool BankCheckViewController::isOffered(const std::shared_ptr<BankAccountWrapper> &account) const
{
    const auto response = session() ? session()->accounts().response() : nullptr;
    return account && response
        && !AccountSelectorViewController::offeredAccounts(
                {account}, AccountSelectorViewController::offeredType(*response, true), true)
                .isEmpty();
}

void BankCheckViewController::updateTopViewForAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    m_account = account;
    m_accountBand->showAccount(account ? *account : BankAccountWrapper());
    // The header's caption names the available balance.
    m_accBalanceLabel->setText(
        account ? CurrencyFormat::money(Decimal::fromString(account->availableBalance), account->currency)
                : QStringLiteral("-"));
    offerTypes();
}

void BankCheckViewController::didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    updateTopViewForAccount(account);
}

void BankCheckViewController::selectType(const std::shared_ptr<BankCheckTypeWrapper> &type)
{
    m_selectedType = type;
    // An account whose currency has no books says so where the type is chosen.
    const bool none = !type && m_account && !m_allTypes.isEmpty();
    // Three titles are possible: the type's description, the notice that the account's currency
    // has no types, or blank while the account or the types are still missing, so that the notice
    // does not appear during loading.
    m_bankCheckTypeBtn->setText(View::buttonTitle(type       ? type->checkTypeDescription
                                                      : none ? NVLocalized("BANK_CHECK_NO_TYPES")
                                                             : QString()));
}

void BankCheckViewController::onBankCheckTypeButton()
{
    QStringList rows;
    for (const auto &type : std::as_const(m_bankCheckList))
        rows << type->checkTypeDescription;
    PickerView *picker = PickerInput::brandWheel(rows, typePickerTag);
    // Scrolling chooses at once; Cancel keeps what scrolling chose.
    connect(picker, &PickerView::rowSelected, this, [this](int row) { selectType(m_bankCheckList.value(row)); });
    m_typePicker = picker;
    // Done reads the wheel's row once more, so the row it opened on can be chosen without
    // scrolling. With no types on offer value() returns null and the title falls back as in
    // selectType.
    m_inputView = PickerInput::bringUpOnScreen(this, picker, m_inputView, [this, picker] {
                      selectType(m_bankCheckList.value(picker->selectedRow()));
                      View::endEditing(this);
                  }).inputView;
}

void BankCheckViewController::onDeliveryButton()
{
    // Branches that failed to load are asked for again; the picker opens when they arrive.
    if (m_branchList.isEmpty())
        loadBranches(true);
    else
        openBranches();
}

void BankCheckViewController::openBranches()
{
    BranchesViewController::pushOver(this, this, m_branchList);
}

void BankCheckViewController::didSelectBranch(const std::shared_ptr<BankBranchWrapper> &branch)
{
    m_selectedBranch = branch;
    m_deliveryBtn->setText(View::buttonTitle(branch ? branch->name : QString()));
}

// The whole replacement is refused for one wrong character, as with "12a". An empty replacement
// passes, since all_of is true for an empty range, and digits of other scripts are refused.
bool BankCheckViewController::shouldChangeCharactersInRange(QLineEdit *, int, int, const QString &replacement)
{
    return std::all_of(replacement.cbegin(), replacement.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool BankCheckViewController::validate() const
{
    bool whole = false;
    // whole is false for empty text and for a number too large for 64 bits; "0" converts but fails
    // the lower limit of 1.
    const qlonglong quantity = m_amountTextField->text().toLongLong(&whole);
    return isOffered(m_account) && m_selectedType && m_selectedBranch && whole && quantity >= 1;
}

void BankCheckViewController::onSendRequestButton()
{
    if (isSending())
        return;
    // validate() also guards the pointers below: past this point account, type and branch are not
    // null.
    if (!validate()) {
        AlertAdditions::showFailure(NVLocalized("BANK_CHECK_INCOMPLETE"));
        return;
    }
    // The call of an earlier request must no longer steer the button, which from here follows the
    // new one.
    if (m_send)
        disconnect(m_send.get(), nullptr, this, nullptr);
    showLoader();
    // The type goes as the decimal digits of its identifier.
    const QString checkType = QString::number(m_selectedType->identifier.toLongLong());
    // The call is kept so that isSending can read its status after this method returns.
    m_send = call(
        std::make_shared<SendMailBankCheckService>(m_account->accountId, checkType, m_selectedBranch->branchId,
                                                   m_amountTextField->text(), m_instructionsTextView->toPlainText(),
                                                   m_account->currency),
        [this](const QVariant &result) {
            hideLoader();
            RequestResult::push(this, this, result);
        },
        // A request that may have been made is asked about by the entry before an identical one goes.
        [this](const Error &) { hideLoader(); });
    const auto follow = [this] { m_sendRequestBtn->setEnabled(!isSending()); };
    connect(m_send.get(), &Call::statusChanged, this, follow);
    // Run once by hand, because the call may have changed status before the connection was made.
    follow();
}

// False before the first request, when there is no call. Asking counts as sending, so the button
// stays off during both.
bool BankCheckViewController::isSending() const
{
    // A lost answer no read of the bank tells stays unknown for good: the entry asks before an identical order.
    return m_send && (m_send->status() == Call::Sending || m_send->status() == Call::Asking);
}

void BankCheckViewController::didPressNewRequest(bool hadReply)
{
    // Without a reply the form keeps its content, so the customer can send the same request again.
    if (hadReply)
        cleanView();
}

void BankCheckViewController::cleanView()
{
    m_amountTextField->setText(QStringLiteral("1"));
    m_instructionsTextView->clear();
    updateTopViewForAccount(firstOfferedAccount());
    // Resets the type explicitly, since the step above keeps a chosen type that still fits the
    // account. The branch is left as chosen.
    selectType(m_bankCheckList.value(0));
    didSelectBranch(m_selectedBranch);
}

void BankCheckViewController::keyboardWasShown(const QVariantMap &)
{
    // Only the instructions, the lowest field, make the header give way, and only in a window no
    // taller than smallScreenHeight; otherwise the layout is left alone.
    if (!m_instructionsTextView->hasFocus() || !window() || window()->height() > smallScreenHeight)
        return;
    m_topViewHeight = 0;
    layoutViews();
}

void BankCheckViewController::keyboardWillHide(const QVariantMap &)
{
    m_topViewHeight = AccountBand::headerHeight;
    layoutViews();
}
