/*
 * Shows the default account's details on a card and sends them to e-mail and phone recipients
 * gathered in two drop-downs. viewDidLoad() builds the widgets and then loads the accounts;
 * accountsArrived() either reveals the card controls or shows the empty panel. The drop-downs
 * report back when their lists or typed text change, which moves the controls and re-evaluates the
 * send button. Sending turns the entries into one ordered list and works through it one request at
 * a time, each success starting the next. It needs an account, a recipient and no request still
 * open.
 */
#include "features/accounts/screens/NibIbanViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/shell/Mivra.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/requests/accounts/SendInfoEmailService.h"
#include "client/requests/accounts/SendInfoSmsService.h"
#include "client/session/Call.h"
#include "client/session/Session.h"
#include "features/accounts/cells/NVNibIbanCell.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/IconNamed.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/PageControl.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "ui/controls/AddContactMailBtn.h"
#include "ui/controls/ContactMailObj.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QSet>

namespace {

constexpr int cardTop = 20;
constexpr int nibIbanCardHeight = 300;
constexpr int cardSpacing = 20;
constexpr int pageControlHeight = 20;
constexpr int nibIbanMargin = 20;
constexpr int nibIbanButtonHeight = 50;
constexpr double relayoutSeconds = 0.3;

} // namespace

NibIbanViewController::NibIbanViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

NibIbanViewController::~NibIbanViewController()
{
    // The card list and the drop-downs are grandchildren, deleted after this part of the screen has gone.
    if (m_collectionView) {
        // The null check on the list covers both drop-downs too, as viewDidLoad() makes them all;
        // before it has run there is nothing to detach. Left attached, they could call back into a
        // part of the object already destroyed.
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
        m_addContactMailBtn->setDelegate(nullptr);
        m_addSMSBtn->setDelegate(nullptr);
    }
}

void NibIbanViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    Mivra::setupNavigationBar(this);
    setTitle(NVLocalized("MENU_ACCOUNTS_NIB"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());

    m_scrollView = new QScrollArea(this);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // relayout() sizes the content itself, so the scroll area must not stretch it to the viewport.
    m_scrollView->setWidgetResizable(false);
    m_content = new QWidget;
    View::setBackgroundColor(m_content, BrandPalette::lightBackground());
    m_scrollView->setWidget(m_content);
    View::setBackgroundColor(m_scrollView->viewport(), BrandPalette::lightBackground());

    m_collectionView = new CollectionView(m_content);
    View::setBackgroundColor(m_collectionView, Qt::transparent);
    m_collectionView->setScrollDirection(CollectionView::ScrollDirection::Horizontal);
    m_collectionView->setMinimumLineSpacing(cardSpacing);
    m_collectionView->setMinimumInteritemSpacing(cardSpacing);
    // Half the margin on each side matches the item width set in layoutViews(): at width 320 the
    // card is 300 wide with 10 left and right.
    m_collectionView->setSectionInset(QMargins(nibIbanMargin / 2, 0, nibIbanMargin / 2, 0));
    m_collectionView->setAllowsSelection(false);
    m_collectionView->registerCell<NVNibIbanCell>(QString::fromLatin1(NVNibIbanCell::identifier));
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);

    m_pageControl = new PageControl(m_content);
    m_pageControl->setNumberOfPages(0);
    m_pageControl->setPageIndicatorTintColor(BrandPalette::lightGreen());
    m_pageControl->setCurrentPageIndicatorTintColor(BrandPalette::brandGreen());

    m_addContactMailBtn = new AddContactMailBtn(m_content);
    // Type 0 is e-mail and 1 is SMS; recipients() and sendNext() choose by the same numbers.
    setupDropDown(m_addContactMailBtn, 0, mailArrowTag, mailTableTag, "SEND_BY_EMAIL");
    m_addContactMailBtn->setIcon(iconNamed(QStringLiteral("icon_mail")));
    m_addSMSBtn = new AddContactMailBtn(m_content);
    setupDropDown(m_addSMSBtn, 1, smsArrowTag, smsTableTag, "SEND_BY_SMS");

    m_sendItem = new QAction(NVLocalized("NIB_SEND"), this);
    connect(m_sendItem, &QAction::triggered, this, &NibIbanViewController::sendPressed);
    navigationItem()->setRightBarButtonItem(m_sendItem);

    setupEmptyView();
    layoutViews();
    updateSendItem();
    loadAccounts();
}

void NibIbanViewController::setupDropDown(AddContactMailBtn *button, uint type, int arrowTag, int tableTag,
                                          const char *titleKey)
{
    button->setDelegate(this);
    button->setType(type);
    button->setArrowTag(arrowTag);
    button->setTableTag(tableTag);
    button->setText(View::buttonTitle(NVLocalized(titleKey)));
    button->setTitleColor(BrandPalette::brandGreen());
    button->setNormalBackgroundColor(Qt::white);
    button->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    button->setCornerRadius(5);
    // Stays hidden until accountsArrived() has an account whose details can be sent.
    button->hide();
}

void NibIbanViewController::setupEmptyView()
{
    NVEmptyView *panel = emptyView();
    View::setBackgroundColor(panel, BrandPalette::lightBackground());
    panel->emptyImageView()->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("empty_operations"))));
    panel->emptyLabel()->setText(NVLocalized("FAILED_ACCOUNT_LIST"));
    ZELUIButton *retry = panel->emptyButton();
    retry->setText(View::buttonTitle(NVLocalized("RETRY_BUTTON")));
    retry->setCornerRadius(10);
    retry->setNormalBorderColor(BrandPalette::brandGreen());
    retry->setHighlitedBorderColor(BrandPalette::brandGreen());
    retry->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    retry->setTitleColor(BrandPalette::brandGreen());
    connect(retry, &QAbstractButton::clicked, this, &NibIbanViewController::loadAccounts);
    panel->hide();
}

void NibIbanViewController::loadAccounts()
{
    emptyView()->hide();
    showLoader();
    // One handler serves both outcomes, told apart by whether the error is null. The response is
    // ignored because the account is taken from the session.
    loadSessionAccounts(QString(), [this](const std::shared_ptr<BankAccountResponseWrapper> &, const Error &error) {
        accountsArrived(error);
    });
}

// Leaves m_accounts with one account or none, so the page control, which needs more than one,
// stays hidden. The old list is cleared first, so a failed reload shows no stale card.
void NibIbanViewController::accountsArrived(const Error &error)
{
    hideLoader();
    m_accounts.clear();
    if (error.isNull()) {
        // No default account (an empty list) shows no card.
        if (auto account = session()->accounts().defaultAccount())
            m_accounts.append(account);
    }
    m_pageControl->setNumberOfPages(m_accounts.size());
    m_collectionView->reloadData();
    const bool card = !m_accounts.isEmpty();
    m_pageControl->setVisible(card && m_accounts.size() > 1);
    m_addContactMailBtn->setVisible(card);
    m_addSMSBtn->setVisible(card);
    // A failed load offers retry; a good answer without a default account shows the plain empty
    // text and no button.
    if (!card)
        showEmptyState(!error.isNull());
    updateSendItem();
}

void NibIbanViewController::showEmptyState(bool failed)
{
    // A failure's reason is the screen base's to say, in this panel.
    NVEmptyView *panel = emptyView();
    panel->emptyLabel()->setText(NVLocalized(failed ? "FAILED_ACCOUNT_LIST" : "ACCOUNTS_EMPTY"));
    panel->emptyDetailLabel()->hide();
    panel->emptyButton()->setVisible(failed);
    panel->setGeometry(rect());
    panel->show();
    panel->raise();
}

int NibIbanViewController::numberOfItemsInSection(CollectionView *, int)
{
    return m_accounts.size();
}

CollectionViewCell *NibIbanViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                  const IndexPath &indexPath)
{
    auto *card = static_cast<NVNibIbanCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(NVNibIbanCell::identifier), indexPath));
    card->setAccount(m_accounts.value(indexPath.row()));
    return card;
}

void NibIbanViewController::willDisplayCell(CollectionView *, CollectionViewCell *cell, const IndexPath &indexPath)
{
    static_cast<NVNibIbanCell *>(cell)->setAccount(m_accounts.value(indexPath.row()));
}

void NibIbanViewController::scrollViewDidScroll(ListView *list)
{
    // Guards the division while the list has no width. At width 320 an offset of 320 is page 1.
    if (list->width() > 0)
        m_pageControl->setCurrentPage(list->contentOffset().x() / list->width());
}

void NibIbanViewController::didUpdateTableWithHeight(AddContactMailBtn *, int)
{
    // The height passed in is not used: relayout() reads both lists' heights itself. An entry may
    // also have come or gone, hence the send button.
    relayout();
    updateSendItem();
}

void NibIbanViewController::didChangeTypedText(AddContactMailBtn *)
{
    updateSendItem();
}

void NibIbanViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    if (m_scrollView)
        layoutViews();
}

void NibIbanViewController::layoutViews()
{
    const int w = width();
    m_scrollView->setGeometry(rect());
    m_collectionView->setGeometry(0, cardTop, w, nibIbanCardHeight);
    m_collectionView->setItemSize(QSize(qMax(0, w - nibIbanMargin), nibIbanCardHeight));
    m_pageControl->setGeometry(0, cardTop + nibIbanCardHeight, w, pageControlHeight);
    // Stacked from the constants: 20 + 300 + 20 + 10 puts the e-mail button at 350, and 350 + 50 +
    // 20 puts the SMS button at 420. That second place ignores an open e-mail list, which
    // relayout() then allows for.
    const int mailTop = cardTop + nibIbanCardHeight + pageControlHeight + 10;
    m_addContactMailBtn->setGeometry(nibIbanMargin, mailTop, qMax(0, w - 2 * nibIbanMargin), nibIbanButtonHeight);
    const int smsTop = mailTop + nibIbanButtonHeight + buttonsGap;
    if (emptyView())
        emptyView()->setGeometry(rect());
    m_addSMSBtn->setGeometry(nibIbanMargin, smsTop, qMax(0, w - 2 * nibIbanMargin), nibIbanButtonHeight);
    relayout();
}

void NibIbanViewController::relayout()
{
    const QRect mail = m_addContactMailBtn->geometry();
    // The target is computed rather than read back from the SMS button, which may still be moving
    // in an animation. With an e-mail list 120 high it is 350 + 50 + 120 + 20 = 540.
    const QRect sms(mail.x(), mail.y() + mail.height() + m_addContactMailBtn->tableHeight() + buttonsGap, mail.width(),
                    nibIbanButtonHeight);
    ViewAnimation::animate(m_addSMSBtn, "geometry", sms, relayoutSeconds);
    // The lowest control: the SMS list when open, else the SMS button.
    const int smsList = m_addSMSBtn->tableHeight();
    const int lowest = sms.y() + sms.height() + (smsList > 0 ? AddContactMailBtn::listGap + smsList : 0);
    // With both lists closed the SMS button ends at 470, so the content is 490 high, or as high as
    // the viewport if that is more.
    const QSize content(width(), qMax(lowest + nibIbanMargin, m_scrollView->viewport()->height()));
    if (m_content->size() != content)
        m_content->resize(content);
}

// The result depends on the accounts, the entries, the typed text and the open call, so code that
// changes one of these has to call this method.
void NibIbanViewController::updateSendItem()
{
    // A recipient still in its input row counts: Enviar adds it first.
    bool entries = false;
    for (const AddContactMailBtn *button : {m_addContactMailBtn, m_addSMSBtn}) {
        entries = entries || !button->tableData().isEmpty()
            || !ContactMailObj::sendable(button->type(), button->typedText().trimmed()).isNull();
    }
    m_sendItem->setEnabled(!m_accounts.isEmpty() && entries && !isSending());
}

QList<NibIbanViewController::Recipient> NibIbanViewController::recipients() const
{
    QList<Recipient> list;
    QSet<QString> seen;
    for (AddContactMailBtn *button : {m_addContactMailBtn, m_addSMSBtn}) {
        // The entries are kept newest first; they go out in the order typed. Each was checked when added.
        const auto &entries = button->tableData();
        for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
            const bool mail = (*it)->type == 0;
            const QString text = ContactMailObj::sendable((*it)->type, (*it)->text);
            // The key only detects repeats: e-mails are compared without regard to case, and the
            // prefix keeps the two kinds apart. The first one typed wins and goes out in its own
            // spelling.
            const QString key = mail ? QStringLiteral("m:") + text.toLower() : QStringLiteral("p:") + text;
            if (!seen.contains(key)) {
                seen.insert(key);
                list.append({(*it)->type, text});
            }
        }
    }
    return list;
}

void NibIbanViewController::sendPressed()
{
    if (isSending() || m_accounts.isEmpty())
        return;
    // What is still typed goes too; a text that is no recipient is told and nothing is sent.
    for (AddContactMailBtn *button : {m_addContactMailBtn, m_addSMSBtn}) {
        // Both inputs are checked before anything goes out, so a bad phone number also holds back
        // the e-mails.
        if (!button->addTypedText())
            return;
    }
    const QList<Recipient> list = recipients();
    if (list.isEmpty())
        return;
    showLoader();
    sendNext(list, 0);
}

// Runs itself again from the success handler: with three recipients, indexes 0 to 2 send and index
// 3 shows the notice. The list is copied into the handler, so entries edited meanwhile do not
// change the run. A failure stops it there and the remaining recipients get nothing.
void NibIbanViewController::sendNext(const QList<Recipient> &list, int index)
{
    if (index == list.size()) {
        sendEnded();
        AlertAdditions::showNotice(NVLocalized("NIB_SEND_DONE"));
        return;
    }
    const QString accountId = m_accounts.first()->accountId;
    const Recipient &recipient = list.at(index);
    std::shared_ptr<RestService> request;
    if (recipient.type == 0)
        request = std::make_shared<SendInfoEmailService>(accountId, recipient.text);
    else
        request = std::make_shared<SendInfoSmsService>(accountId, recipient.text);
    // Only the newest call should drive updateSendItem(), so the link to the previous one is cut
    // before it is replaced.
    if (m_send)
        disconnect(m_send.get(), nullptr, this, nullptr);
    m_send = call(
        request, [this, list, index](const QVariant &) { sendNext(list, index + 1); },
        [this](const Error &) { sendEnded(); },
        // The failure names the recipient it is about.
        {.telling = ownText([text = recipient.text](const Error &error) {
             return QStringLiteral("%1: %2").arg(text, errorMessageForError(error));
         })});
    // isSending() depends on the call's state, so the button must be looked at again when that
    // changes; the direct call below covers the state right after sending.
    connect(m_send.get(), &Call::statusChanged, this, &NibIbanViewController::updateSendItem);
    updateSendItem();
}

bool NibIbanViewController::isSending() const
{
    return m_send && m_send->isOpen();
}

// Matches the single showLoader() in sendPressed(); the steps in between do not touch the loader.
void NibIbanViewController::sendEnded()
{
    hideLoader();
    updateSendItem();
}
