/*
 * Shows one account of the session as rows of captions and values and lets the customer rename it
 * in place. Loading, the picker and a reload of the session's accounts all end in
 * updateViewForAcc(), which swaps m_account and refills the widgets. Editing is a mode:
 * editProfile() enters it, and setupNavBar() leaves it on both cancel and save. A rename goes out
 * as one call kept in m_rename, and while that call is open no other edit starts and reloads leave
 * the shown name alone. The layout is computed by hand from m_rows, whose order is the order on
 * screen.
 */
#include "features/accounts/screens/AccountInfoViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/core/TextLimits.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/accounts/BankProductWrapper.h"
#include "client/requests/accounts/EditAccountService.h"
#include "client/session/Call.h"
#include "client/session/Session.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountFormArea.h"
#include "features/accounts/screens/AccountInfoDetailViewController.h"
#include "features/accounts/screens/AccountListEmptyState.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/BarItem.h"
#include "platform/views/CharacterLimit.h"
#include "platform/views/KeyboardObserver.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/RefusalNote.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/extensions/TextFieldDelegate.h"
#include "ui/format/AttributedStringNorvik.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QEvent>
#include <QLabel>

namespace {

constexpr int accountInfoMargin = 20;
constexpr int accountInfoRowHeight = 60;
constexpr int accountInfoCaptionHeight = 20;
constexpr int accountInfoButtonHeight = 80;

// A branch or manager button, with a two-line title that lets clicks through.
ZELUIButton *contactButton(AccountFormArea *form, AttributedLabel **title)
{
    // The title is a child of the button, so Qt deletes the two together; the caller receives it
    // through the out pointer to fill in later.
    ZELUIButton *button = form->addButton();
    *title = new AttributedLabel(button);
    (*title)->setAttribute(Qt::WA_TransparentForMouseEvents);
    (*title)->setAlignment(Qt::AlignCenter);
    (*title)->setWordWrap(true);
    return button;
}

} // namespace

AccountInfoViewController::AccountInfoViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

// The views must exist before the rest: setupNavBar() and updateViewForAcc() write to the items
// and labels made in buildViews(). The null account fills the rows with placeholders until
// loadAccounts() answers.
void AccountInfoViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setTitle(NVLocalized("MENU_ACCOUNTS_DETAILS"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    buildViews();
    AccountListEmptyState::prepare(this, [this] { loadAccounts(); });
    NotificationCenter::defaultCenter()->addObserver(
        this, KeyboardObserver::willShowNotification,
        [this](const NotificationCenter::Notification &note) { keyboardWillShow(note.userInfo); });
    // A rename with an unknown outcome shows the name the bank holds once the session's accounts reload.
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(AccountsCache::reloadedNotification),
                                                     [this](const NotificationCenter::Notification &) {
                                                         // updateViewForAcc() overwrites the name field, so a
                                                         // reload that arrives during editing would wipe what
                                                         // is being typed, and one during a rename would put
                                                         // the old name back over the new one.
                                                         if (m_account && !m_editing && !isRenaming())
                                                             updateViewForAcc(
                                                                 session()->accounts().latestRecord(m_account));
                                                     });
    setupNavBar();
    updateViewForAcc(nullptr);
    loadAccounts();
}

// Coming back to the screen in the middle of an edit leaves the bar as it is; setting it up again
// would disturb the cancel item on the left.
void AccountInfoViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    // Inside the container only now: the menu button needs it.
    if (!m_editing)
        Mivra::setupNavigationBar(this);
}

// The order in which rows are added is the order layoutViews() stacks them in. The product row has
// to come first, because layoutViews() treats index 0 as the row inside the product block.
void AccountInfoViewController::buildViews()
{
    m_editItem = barItem(QStringLiteral("icon_edit"), "ACCOUNT.NICKNAME", this);
    connect(m_editItem, &QAction::triggered, this, &AccountInfoViewController::editProfile);
    m_saveItem = barItem(QStringLiteral("icon_check"), "OK", this);
    connect(m_saveItem, &QAction::triggered, this, &AccountInfoViewController::saveLoggedProfile);
    m_cancelItem = barItem(QStringLiteral("icon_delete"), "Generic.Cancel", this);
    connect(m_cancelItem, &QAction::triggered, this, &AccountInfoViewController::cancelEditProfile);

    m_accChooserView = new AccountBand(BrandPalette::lightBackground(), this);
    m_accountNumberBtn = m_accChooserView->button();
    connect(m_accountNumberBtn, &QAbstractButton::clicked, this, &AccountInfoViewController::accNumberBtn);

    m_scrollView = new AccountFormArea(this);
    m_content = m_scrollView->content();

    m_productView = new QWidget(m_content);
    View::setBackgroundColor(m_productView, Qt::white);
    m_productName = addValueRow("ACCOUNT.PRODUCT");
    // addValueRow() has just appended the product's pair, so last() is its caption. Caption and
    // value both move into the product block, which clips them when it shrinks for the keyboard.
    m_rows.last().first->setParent(m_productView);
    m_productName->setParent(m_productView);
    m_constitutionDate = addValueRow("ACCOUNT.CREATION_DATE");
    QLabel *nicknameCaption = View::plainLabel(m_content, 14, Qt::gray);
    nicknameCaption->setText(NVLocalized("ACCOUNT.NICKNAME"));
    m_accountName = new NVTextField(m_content);
    CharacterLimit::apply(m_accountName, TextLimits::description);
    QPalette fieldPalette = m_accountName->palette();
    fieldPalette.setColor(QPalette::Text, BrandPalette::brandGreen());
    m_accountName->setPalette(fieldPalette);
    QFont fieldFont = m_accountName->font();
    fieldFont.setPixelSize(16);
    m_accountName->setFont(fieldFont);
    m_accountName->setFrame(false);
    // The filter lets eventFilter() see the field gain focus and clear a "-" placeholder.
    m_accountName->installEventFilter(this);
    TextFieldDelegate::install(this, m_accountName);
    // Outside editing the name reads as the other values: their place, and "…" where it does not fit (a line
    // edit would show its end).
    m_accountNameLabel = View::plainLabel(m_content, 16, BrandPalette::brandGreen());
    // The label takes its text from the field, so code that changes the name writes to the field
    // alone and both stay equal.
    connect(m_accountName, &QLineEdit::textChanged, m_accountNameLabel, &QLabel::setText);
    m_nicknameRefusal = new RefusalNote(m_accountName, NVLocalized("ACCOUNT.NICKNAME"), m_content);
    connect(m_nicknameRefusal, &RefusalNote::changed, this, &AccountInfoViewController::layoutViews);
    // The row holds the label, not the field; layoutViews() places the field over the label's
    // rectangle.
    m_rows.append(qMakePair(nicknameCaption, static_cast<QWidget *>(m_accountNameLabel)));
    m_titularityName = addValueRow("ACCOUNT.HOLDER");
    m_coinLabel = addValueRow("ACCOUNT.CURRENCY");
    m_extractPeriodicityLabel = addValueRow("ACCOUNT.EXTRACT_PERIOD");

    m_accountDependencyBtn = contactButton(m_scrollView, &m_dependencyTitle);
    connect(m_accountDependencyBtn, &QAbstractButton::clicked, this,
            [this] { presentSheet(AccountInfoDetailViewController::dependencySender); });
    m_accountManagerBtn = contactButton(m_scrollView, &m_managerTitle);
    connect(m_accountManagerBtn, &QAbstractButton::clicked, this,
            [this] { presentSheet(AccountInfoDetailViewController::managerSender); });
}

// Makes a caption and value pair and appends it to m_rows, so calling it also fixes the row's
// place on screen. The returned value label is kept by the caller to be filled for each account.
QLabel *AccountInfoViewController::addValueRow(const char *captionKey)
{
    QLabel *caption = View::plainLabel(m_content, 14, Qt::gray);
    caption->setText(NVLocalized(captionKey));
    QLabel *value = View::plainLabel(m_content, 16, BrandPalette::brandGreen());
    m_rows.append(qMakePair(caption, static_cast<QWidget *>(value)));
    return value;
}

void AccountInfoViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad() has built anything; the scroll area is still null
    // then and there is nothing to place.
    if (m_scrollView)
        layoutViews();
}

void AccountInfoViewController::layoutViews()
{
    const int width = this->width();
    m_accChooserView->setGeometry(0, 0, width, bandHeight);
    m_scrollView->setGeometry(0, bandHeight, width, qMax(0, height() - bandHeight));

    m_productView->setGeometry(0, 0, width, m_productViewHeight);
    // The rows start under the product block at its current height, so they slide up as it
    // shrinks. The product row itself is placed with the constant productHeight and stays still
    // while the block closes over it.
    int y = m_productViewHeight;
    for (int i = 0; i < m_rows.size(); ++i) {
        const auto &[caption, value] = m_rows.at(i);
        // The first row is the product block's own.
        const int top = i == 0 ? (productHeight - accountInfoRowHeight) / 2 : y;
        // With a row height of 60 the value gets 60 - 16 - 20 + 4 = 28 pixels. The product row has
        // top (90 - 60) / 2 = 15, so its caption starts at 23 and its value at 43; the next row
        // has top 90, with its caption at 98 and its value at 118.
        caption->setGeometry(accountInfoMargin, top + 8, width - 2 * accountInfoMargin, accountInfoCaptionHeight);
        value->setGeometry(accountInfoMargin, top + 8 + accountInfoCaptionHeight, width - 2 * accountInfoMargin,
                           accountInfoRowHeight - 16 - accountInfoCaptionHeight + 4);
        // The field's text starts where the label's does.
        if (value == m_accountNameLabel) {
            m_accountName->setGeometry(value->geometry().translated(-4, 0));
            // What the field refused is said under it, and the rows below move down to make room.
            const int noteWidth = width - 2 * accountInfoMargin;
            const int noteHeight = m_nicknameRefusal->heightForWidth(noteWidth);
            // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1 to
            // start just below the value.
            m_nicknameRefusal->setGeometry(accountInfoMargin, value->geometry().bottom() + 1, noteWidth, noteHeight);
            // isVisibleTo() tells whether the note would show if the content did, so the answer is
            // also right while the screen itself is still hidden.
            if (m_nicknameRefusal->isVisibleTo(m_content))
                y += noteHeight;
        }
        // The product row takes no room here, since y already starts below its block.
        if (i > 0)
            y += accountInfoRowHeight;
    }
    y += accountInfoMargin;
    // Two equal buttons with three margins: at width 320 each is (320 - 60) / 2 = 130 wide, with
    // left edges at 20 and 170.
    const int buttonWidth = (width - 3 * accountInfoMargin) / 2;
    m_accountDependencyBtn->setGeometry(accountInfoMargin, y, buttonWidth, accountInfoButtonHeight);
    m_accountManagerBtn->setGeometry(2 * accountInfoMargin + buttonWidth, y, buttonWidth, accountInfoButtonHeight);
    for (AttributedLabel *title : {m_dependencyTitle, m_managerTitle})
        title->setGeometry(8, 0, buttonWidth - 16, accountInfoButtonHeight);
    // The content must be as high as all it holds, or its end could not be scrolled to. With the
    // block open and no refusal note, five rows below it give 90 + 300 + 20 = 410 for the buttons,
    // and 410 + 80 + 20 = 510 in all.
    m_content->resize(width, y + accountInfoButtonHeight + accountInfoMargin);
    emptyView()->setGeometry(rect());
}

// The write side of the productViewHeight property: a keyboard animation drives it by name, and
// every new value lays the screen out again so that the rows follow.
void AccountInfoViewController::setProductViewHeight(int height)
{
    m_productViewHeight = height;
    layoutViews();
}

void AccountInfoViewController::loadAccounts()
{
    emptyView()->hide();
    showLoader();
    loadSessionAccounts(QString(), [this](const std::shared_ptr<BankAccountResponseWrapper> &response, const Error &) {
        hideLoader();
        m_bankAccResponse = response;
        // Three outcomes meet here. No response means the load failed, a response with an empty
        // list means there is no account, and value(0) turns that empty list into a null pointer
        // instead of an invalid access. In both cases without an account the empty view covers the
        // screen and the rows go back to placeholders.
        const auto first = response ? response->accountWrapper.value(0) : nullptr;
        if (response && !first)
            AccountListEmptyState::showNothing(this);
        if (!first) {
            emptyView()->raise();
            emptyView()->show();
        }
        updateViewForAcc(first);
        if (!response)
            AccountListEmptyState::showFailure(this);
    });
}

void AccountInfoViewController::didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    updateViewForAcc(account);
}

void AccountInfoViewController::updateViewForAcc(const std::shared_ptr<BankAccountWrapper> &account)
{
    m_account = account;
    // A default record stands in for a missing account, so the lines below need no null check of
    // their own; the product is a pointer inside the record and still needs one.
    const BankAccountWrapper shown = account ? *account : BankAccountWrapper();
    m_accChooserView->showAccount(shown);
    m_productName->setText(MissingValue::orDash(shown.product ? shown.product->productDescription : QString()));
    m_constitutionDate->setText(DateNorvik::toStringWithAppFormat(shown.creationDate));
    showSavedName();
    m_titularityName->setText(MissingValue::orDash(shown.firstHolderName));
    m_coinLabel->setText(MissingValue::orDash(shown.currency));
    m_extractPeriodicityLabel->setText(MissingValue::orDash(shown.extractPeriod));
    m_dependencyTitle->setAttributedText(AttributedStringNorvik::buildAttribStringForDependencyOfAccount(shown));
    m_managerTitle->setAttributedText(AttributedStringNorvik::buildAttribStringForManagerOfAccount(shown));
    updateItems();
}

// Puts back the name held in the record, or a dash when there is none. The record changes once a
// rename is confirmed, so calling this after a refusal restores the previous name.
void AccountInfoViewController::showSavedName()
{
    m_accountName->setText(MissingValue::orDash(m_account ? m_account->accountDescription : QString()));
}

// Leaves edit mode, or sets the screen up outside it the first time. The left items are emptied
// first so that the cancel item is gone before the usual bar is set up. The text is not touched:
// the caller decides whether the typed or the saved name stays.
void AccountInfoViewController::setupNavBar()
{
    m_editing = false;
    navigationItem()->setLeftBarButtonItems({});
    Mivra::setupNavigationBar(this);
    navigationItem()->setRightBarButtonItem(m_editItem);
    m_accountName->setReadOnly(true);
    m_accountName->setFocusPolicy(Qt::NoFocus);
    m_accountName->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFieldBackground(BrandPalette::lightBackground());
    m_accountName->clearFocus();
    m_accountName->hide();
    m_accountNameLabel->show();
    updateItems();
}

void AccountInfoViewController::setFieldBackground(const QColor &color)
{
    QPalette palette = m_accountName->palette();
    palette.setColor(QPalette::Base, color);
    m_accountName->setPalette(palette);
}

void AccountInfoViewController::updateItems()
{
    // Nothing to rename without an account, and one rename at a time.
    m_editItem->setEnabled(m_account && !isRenaming());
    m_saveItem->setEnabled(!isRenaming());
}

// m_rename keeps pointing to the last call after it has ended, so the pointer alone does not mean
// that a rename is under way.
bool AccountInfoViewController::isRenaming() const
{
    return m_rename && m_rename->isOpen();
}

void AccountInfoViewController::editProfile()
{
    if (!m_account || isRenaming())
        return;
    m_editing = true;
    m_accountName->setReadOnly(false);
    m_accountName->setFocusPolicy(Qt::StrongFocus);
    m_accountName->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setFieldBackground(Qt::white);
    m_accountNameLabel->hide();
    m_accountName->show();
    navigationItem()->setLeftBarButtonItem(m_cancelItem);
    navigationItem()->setRightBarButtonItem(m_saveItem);
    // Focus comes last, when the field is visible and accepts input. The focus event also passes
    // through eventFilter(), which empties the field if it shows the placeholder.
    m_accountName->setFocus();
}

bool AccountInfoViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A placeholder is not a name to edit.
    if (watched == m_accountName && event->type() == QEvent::FocusIn && m_accountName->text() == QStringLiteral("-"))
        m_accountName->clear();
    // The event still goes on to the base class and the field, so focus works as usual after the
    // clearing.
    return GenericViewController::eventFilter(watched, event);
}

void AccountInfoViewController::cancelEditProfile()
{
    setupNavBar();
    showSavedName();
}

void AccountInfoViewController::saveLoggedProfile()
{
    if (isRenaming())
        return;
    // Spaces at the ends do not count: " Savings " for an account already called "Savings" becomes
    // equal to the saved name and sends nothing.
    const QString typed = m_accountName->text().trimmed();
    // Edit mode ends on every path from here; what differs is the name left on show.
    setupNavBar();
    // An emptied name is not a name: nothing is sent, "-" never reaches the bank, and the customer is told why the
    // saved name comes back.
    if (!m_account || typed.isEmpty() || typed == m_account->accountDescription) {
        showSavedName();
        if (m_account && typed.isEmpty())
            AlertView::showAlert(appName(), NVLocalized("ACCOUNT.NICKNAME.EMPTY"), NVLocalized("OK"), {});
        return;
    }
    // The trimmed name is shown at once, through the field's link to the label, while the call
    // runs.
    m_accountName->setText(typed);
    // The earlier call may live on; without this its status changes would keep refreshing the
    // items for a rename that is no longer the current one.
    if (m_rename)
        disconnect(m_rename.get(), nullptr, this, nullptr);
    showLoader();
    // The call is known once made; a check's answer of an earlier rename, asked again, changes nothing of this one.
    auto sent = std::make_shared<std::weak_ptr<const Call>>();
    // The callbacks hold the record the rename was sent for, because m_account can be replaced
    // before they run.
    const std::shared_ptr<BankAccountWrapper> account = m_account;
    CallOptions options;
    // A lost answer is learned from the accounts the bank holds (the entry asks it); until then the typed name
    // stays and no other rename is sent. When nobody could confirm it, the screen shows the name the bank last gave,
    // in the band and the field alike, and takes another rename; a check asked again still tells.
    options.resolved = [this, account, typed, sent](OutcomeResolution::Answer answer, const QVariant &) {
        // A weak pointer is enough to compare the calls, and it keeps this closure from prolonging
        // the life of the call it belongs to.
        if (sent->lock() != m_rename)
            return;
        if (answer == OutcomeResolution::Done) {
            account->accountDescription = typed;
            renamed(typed);
        } else if (!m_editing) {
            showSavedName();
        }
    };
    m_rename = call(
        std::make_shared<EditAccountService>(account->accountId, typed),
        [this, account, typed](const QVariant &result) {
            hideLoader();
            // The bank accepted the name: a reply without the record's name keeps the typed one.
            const auto reply = ResultModels::modelOf<BankAccountWrapper>(result);
            // If "Holiday" was typed and the reply carries "HOLIDAY", the record gets "HOLIDAY";
            // with no reply model or an empty name in it, the record gets "Holiday".
            account->accountDescription =
                reply && !reply->accountDescription.isEmpty() ? reply->accountDescription : typed;
            renamed(account->accountDescription);
        },
        [this](const Error &error) {
            hideLoader();
            // Whether the bank took the name is not known yet, so the typed one stays on show and
            // options.resolved settles it later.
            if (ErrorCodes::outcomeUnknown.matches(error))
                return;
            showSavedName();
        },
        options);
    *sent = m_rename;
    // Changes of status made before this connection are missed, so updateItems() also runs once by
    // hand below.
    connect(m_rename.get(), &Call::statusChanged, this, &AccountInfoViewController::updateItems);
    updateItems();
}

// Common end of an accepted rename, whether the reply said so or a later check did. The caller has
// already written the name into the record it sent.
void AccountInfoViewController::renamed(const QString &description)
{
    // The session's list may have been reloaded since: its record of the account gets the name too.
    for (const auto &record : sessionAccounts()) {
        if (m_account && record->accountId == m_account->accountId)
            record->accountDescription = description;
    }
    if (m_account)
        m_accChooserView->showAccount(*m_account);
    // If a new edit is open by now, the field belongs to the customer and is left as typed.
    if (!m_editing)
        showSavedName();
    updateItems();
}

void AccountInfoViewController::accNumberBtn()
{
    // Editing ends first, so that the next account never gets this one's name.
    if (m_editing)
        cancelEditProfile();
    // The response already loaded goes along with the request; it is null if the load failed.
    AccountSelectorViewController::open(this, this, true, m_bankAccResponse);
}

// Both contact buttons come here. Nothing opens without a branch, and the manager's sheet also
// needs a manager's name, while the branch's sheet does not.
void AccountInfoViewController::presentSheet(const QString &sender)
{
    if (!m_account || !m_account->branch)
        return;
    if (sender == AccountInfoDetailViewController::managerSender && m_account->branch->managerName.isEmpty())
        return;
    auto *sheet = qobject_cast<AccountInfoDetailViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::accountInfoDetailViewController));
    if (!sheet || !navigationController())
        return;
    // Sender and account are set before presenting, so the sheet has both when it appears.
    sheet->setSender(sender);
    sheet->setAccount(m_account);
    navigationController()->presentViewController(sheet, true);
}

void AccountInfoViewController::keyboardWillShow(const QVariantMap &userInfo)
{
    if (!window() || window()->height() > smallScreenHeight)
        return;
    const double seconds = userInfo.value(KeyboardObserver::animationDurationKey).toDouble();
    ViewAnimation::animate(this, "productViewHeight", 0, seconds);
}

// The full height returns in one step, not animated. On taller windows it was never reduced, so
// this lays out the same positions again.
void AccountInfoViewController::keyboardWillHide(const QVariantMap &)
{
    setProductViewHeight(productHeight);
}
