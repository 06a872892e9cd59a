/*
 * Shows one conversation with the bank as a thread of bubbles and sends what the customer types,
 * either into that conversation or as the first message of a new one. m_nvConversation is the
 * model, m_allMessages the bubbles derived from it, and m_newMessage decides which header is shown
 * and which request a send makes. A send passes the checks in messageInputViewDidSendMessage, then
 * its call is kept in m_send, which holds back a second send while it is open. The reply, the
 * failure or the later answer about a lost reply then updates the model, the thread and the text
 * in the bar.
 */
#include "features/messages/screens/MessagesViewController.h"

#include "client/core/ResultModels.h"
#include "client/core/TextLimits.h"
#include "client/models/messages/ConversationTypeWrapper.h"
#include "client/models/messages/ConversationWrapper.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/requests/messages/ConversationCreateMessageService.h"
#include "client/requests/messages/ConversationCreateService.h"
#include "client/requests/messages/ConversationMessagesService.h"
#include "client/session/Call.h"
#include "features/messages/cells/ConversationRecipient.h"
#include "features/messages/cells/NVMessageParser.h"
#include "platform/CharacterCount.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/MessageBubbleCell.h"
#include "platform/lists/TableView.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/CharacterLimit.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/InputView.h"
#include "platform/views/MessageInputView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/cells/PickerInput.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/RefusalNote.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/format/NVUtils.h"
#include "ui/style/BrandPalette.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

namespace {

constexpr int topViewHeight = 100;
constexpr int nwMsgTopViewHeight = 150;
constexpr int nwMsgPhotoSide = 50;
constexpr int nwMsgRowHeight = 30;
constexpr int photoSide = 60;
// Where the picture's centre ends up after the slide: with a side of 60 it covers x from 55 to
// 115, which leaves 15 before the labels at 130.
constexpr int photoCentreX = 85;
constexpr int labelsLeft = 130;
// Shared by both headers: in the existing conversation's header the values start at 130 + 80 =
// 210, in the new one's it is the least width of the caption column.
constexpr int messagesCaptionWidth = 80;
constexpr int shortDisplayHeight = 568;
// Spent once on the picture's slide and again on the fade that follows, so the details are fully
// visible after about 0.4 seconds.
constexpr double headerStepSeconds = 0.2;

// The picture is drawn in the brand's greens already; tinted whole, its disc would hide the figure.
QPixmap avatar(int side)
{
    return QPixmap::fromImage(imageNamed(QStringLiteral("icon_avatar_empty"))
                                  .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QLabel *caption(QWidget *parent, const QString &key)
{
    QLabel *label = View::plainLabel(parent, 12, Qt::gray);
    label->setText(NVLocalized(key));
    return label;
}

// Gives an empty string for an identifier that is not a whole number or is negative. "2" gives the
// text of type 2, "abc" and "-1" give nothing. Without the ok test "abc" would read as type 0, and
// without the sign test -1 would turn into a huge unsigned number.
QString typeText(const QString &identifier)
{
    bool ok = false;
    const int type = identifier.toInt(&ok);
    return ok && type >= 0 ? NVUtils::buildConversationTypeString(unsigned(type)) : QString();
}

} // namespace

MessagesViewController::MessagesViewController(SessionCalls &calls, QWidget *parent)
    : TKMessagingViewController(calls, parent)
{
}

// The position in the list is the type's number, 0 to 3, and callers index it with the numeric
// value of an id. An id in conversationTypeIds outside that range would therefore read past the
// end of the list.
QStringList MessagesViewController::nvConversationTypeArray()
{
    QStringList types;
    for (unsigned type = 0; type <= 3; ++type)
        types.append(NVUtils::buildConversationTypeString(type));
    return types;
}

// Rebuilds the bubbles from scratch but does not redraw the table; a caller that changes a visible
// thread follows it with refreshMessages or sendMessage.
void MessagesViewController::setNvConversation(const std::shared_ptr<ConversationWrapper> &conversation)
{
    m_nvConversation = conversation;
    // Cleared before the null check, so that setting no conversation also empties the thread.
    m_allMessages.clear();
    if (!conversation)
        return;
    for (const auto &message : conversation->messages) {
        // A message without text gets no bubble yet stays in the conversation, so the two lists
        // can differ in length and their indexes must not be mixed.
        if (message && !message->text.isEmpty())
            m_allMessages.append(std::make_shared<NVMessageParser>(message, false));
    }
}

void MessagesViewController::viewDidLoad()
{
    TKMessagingViewController::viewDidLoad();
    messageInputView()->setPlaceholder(NVLocalized("SEND_MESSAGE"));
    messageInputView()->setMaxLength(TextLimits::message);
    messageInputView()->setNote(new RefusalNote(messageInputView()->textView(), NVLocalized("MESSAGE_TEXT"), this));
    messageInputView()->sendButton()->setText(View::buttonTitle(NVLocalized("SEND_BUTTON")));
    // Both headers are built whichever is needed first, because creating a conversation swaps one
    // for the other later. They must exist before the reload below, which reads the subject field
    // or moves the picture.
    setupHeaderView();
    setupHeaderViewForNewMessage();
    reloadHeaderViewForNewMessage(m_newMessage);
}

void MessagesViewController::viewDidAppear(bool animated)
{
    TKMessagingViewController::viewDidAppear(animated);
    if (m_nvConversation && !m_nvConversation->messages.isEmpty())
        refreshMessages();
}

// The index counts m_allMessages, not the conversation's own messages. The 3 pixel inset is on the
// right for the customer's bubbles and on the left for the others.
void MessagesViewController::configureMessageCell(MessageBubbleCell *cell, int index)
{
    const bool fromMe = m_allMessages.at(index)->fromMe();
    cell->setTextColor(fromMe ? Qt::white : Qt::black);
    cell->setContentInsets(fromMe ? QMargins(0, 0, 3, 0) : QMargins(3, 0, 0, 0));
}

// Lays the header out in its closed state: picture centred, details in place but fully
// transparent. updateHeaderView then opens it. Positions are worked out once from the width at
// this moment; at 320 wide the picture starts at x 130 and y 20.
void MessagesViewController::setupHeaderView()
{
    m_topView = new QWidget(this);
    m_topView->resize(width(), topViewHeight);
    View::setBackgroundColor(m_topView, BrandPalette::lightBackground());
    m_photoButton = new QPushButton(m_topView);
    m_photoButton->setFlat(true);
    m_photoButton->setIcon(avatar(photoSide));
    m_photoButton->setIconSize(QSize(photoSide, photoSide));
    m_photoButton->setGeometry((width() - photoSide) / 2, (topViewHeight - photoSide) / 2, photoSide, photoSide);
    connect(m_photoButton, &QPushButton::clicked, this, [this] { updateHeaderView(); });

    const int valueLeft = labelsLeft + messagesCaptionWidth;
    // At a width of 320 this leaves 320 - 210 - 10 = 100 pixels for the subject and the category.
    const int valueWidth = width() - valueLeft - 10;
    QLabel *toInfo = caption(m_topView, QStringLiteral("CONVERSATION_TO"));
    toInfo->setGeometry(labelsLeft, 8, width() - labelsLeft - 10, 16);
    m_nameLabel = View::plainLabel(m_topView, 15, BrandPalette::brandGreen());
    m_nameLabel->setGeometry(labelsLeft, 24, width() - labelsLeft - 10, 22);
    auto *separator = new QWidget(m_topView);
    View::setBackgroundColor(separator, Qt::gray);
    separator->setGeometry(labelsLeft, 50, width() - labelsLeft - 10, 1);
    QLabel *subjectInfo = caption(m_topView, QStringLiteral("CONVERSATION_SUBJECT"));
    subjectInfo->setGeometry(labelsLeft, 56, messagesCaptionWidth, 18);
    m_subjectLabel = View::plainLabel(m_topView, 13, BrandPalette::brandGreen());
    m_subjectLabel->setGeometry(valueLeft, 56, valueWidth, 18);
    QLabel *categoryInfo = caption(m_topView, QStringLiteral("CONVERSATION_CATEGORY"));
    categoryInfo->setGeometry(labelsLeft, 76, messagesCaptionWidth, 18);
    m_categoryLabel = View::plainLabel(m_topView, 13, BrandPalette::brandGreen());
    m_categoryLabel->setGeometry(valueLeft, 76, valueWidth, 18);

    // Captions and separator are listed with the values, as all of them lie where the centred
    // picture starts or beside it and must appear together once it has moved.
    m_fadingItems = {toInfo, m_nameLabel, separator, subjectInfo, m_subjectLabel, categoryInfo, m_categoryLabel};
    for (QWidget *item : std::as_const(m_fadingItems))
        ViewEffect::setAlpha(item, 0);
    m_topView->hide();
}

// Uses layouts instead of fixed positions, because the refusal note under the subject can appear
// and change the height the rows need.
void MessagesViewController::setupHeaderViewForNewMessage()
{
    m_nwMsgTopView = new QWidget(this);
    m_nwMsgTopView->resize(width(), nwMsgTopViewHeight);
    View::setBackgroundColor(m_nwMsgTopView, BrandPalette::lightBackground());
    auto *image = new QLabel(m_nwMsgTopView);
    image->setPixmap(avatar(nwMsgPhotoSide));
    image->setFixedSize(nwMsgPhotoSide, nwMsgPhotoSide);
    QLabel *name = View::plainLabel(m_nwMsgTopView, 15, BrandPalette::brandGreen());
    // There is no conversation to name a recipient from yet; the other header asks the same
    // function with its conversation.
    name->setText(ConversationRecipient::nameOf(nullptr));

    m_nwMsgSubjectTextField = new NVTextField(m_nwMsgTopView);
    m_nwMsgSubjectTextField->setPadding(8);
    m_nwMsgSubjectTextField->setPlaceholderText(NVLocalized("CONVERSATION_SUBJECT_PLACEHOLDER"));
    CharacterLimit::apply(m_nwMsgSubjectTextField, TextLimits::subject);
    m_nwMsgSubjectTextField->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; "
                                                          "border-radius: 4px; }"));
    m_nwMsgSubjectTextField->setFixedHeight(nwMsgRowHeight);
    // Brings the field's focus changes to eventFilter, which hides the message bar on short
    // displays.
    m_nwMsgSubjectTextField->installEventFilter(this);
    // The bank takes no longer subject: the count shows how much room is left, so a cut paste does not pass unseen.
    m_nwMsgSubjectCounter = View::plainLabel(m_nwMsgTopView, 11, BrandPalette::captionGray());
    m_nwMsgSubjectCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The subject follows the field as it changes, so a send clicked while it keeps the focus finds it.
    connect(m_nwMsgSubjectTextField, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Writes to the draft alone: once the conversation has been created m_newMessage is false,
        // and the field can no longer alter the subject of the one the bank returned.
        if (m_newMessage && m_nvConversation)
            m_nvConversation->subject = text;
        updateSubjectCounter();
    });
    // No text change has happened yet, so the counter is filled here for the first time.
    updateSubjectCounter();

    m_nwMsgPickerBtn = new ChooserButton(m_nwMsgTopView);
    // The first id is also what chosenTypeId falls back to, so the title matches what is sent when
    // the customer never opens the picker.
    m_nwMsgPickerBtn->setTitle(nvConversationTypeArray().at(conversationTypeIds.first().toInt()));
    m_nwMsgPickerBtn->setImage(imageNamed(QStringLiteral("arrow_rigth")));
    m_nwMsgPickerBtn->titleLabel()->setTextColor(BrandPalette::brandGreen());
    m_nwMsgPickerBtn->setFixedHeight(nwMsgRowHeight);
    connect(m_nwMsgPickerBtn, &QPushButton::clicked, this, [this] { onPickerButton(); });

    // Rows: the recipient beside the picture, the subject with its count, the category.
    auto *rows = new QGridLayout(m_nwMsgTopView);
    rows->setContentsMargins(10, 8, 10, 6);
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(2);
    rows->setColumnMinimumWidth(0, messagesCaptionWidth);
    rows->setColumnStretch(1, 1);
    auto *recipient = new QGridLayout;
    recipient->setHorizontalSpacing(10);
    recipient->setVerticalSpacing(2);
    recipient->addWidget(image, 0, 0, 2, 1);
    recipient->addWidget(caption(m_nwMsgTopView, QStringLiteral("CONVERSATION_TO")), 0, 1, Qt::AlignBottom);
    recipient->addWidget(name, 1, 1, Qt::AlignTop);
    recipient->setColumnStretch(1, 1);
    rows->addLayout(recipient, 0, 0, 1, 2);
    rows->addWidget(caption(m_nwMsgTopView, QStringLiteral("NEW_CONVERSATION_SUBJECT")), 1, 0);
    rows->addWidget(m_nwMsgSubjectTextField, 1, 1);
    rows->addWidget(m_nwMsgSubjectCounter, 2, 1);
    auto *subjectRefusal =
        new RefusalNote(m_nwMsgSubjectTextField, NVLocalized("NEW_CONVERSATION_SUBJECT"), m_nwMsgTopView);
    rows->addWidget(subjectRefusal, 3, 0, 1, 2);
    rows->addWidget(caption(m_nwMsgTopView, QStringLiteral("NEW_CONVERSATION_CATEGORY")), 4, 0);
    rows->addWidget(m_nwMsgPickerBtn, 4, 1);
    // The header grows by the note while it shows, and the list moves its rows down with it.
    connect(subjectRefusal, &RefusalNote::changed, this, [this] {
        const int width = m_nwMsgTopView->width();
        // The header does not go below its normal height: a needed height of 140 still gives 150,
        // while 170 gives 170. When the note goes, the same line brings the header back.
        m_nwMsgTopView->resize(width, std::max(nwMsgTopViewHeight, m_nwMsgTopView->heightForWidth(width)));
        tableView()->relayout();
    });
    m_nwMsgTopView->hide();
}

// Turns red on reaching the limit, not on passing it, since the field takes no more from there;
// one character less is still grey. The length comes from CharacterCount, so it may differ from
// the string's size().
void MessagesViewController::updateSubjectCounter()
{
    const qsizetype used = CharacterCount::of(m_nwMsgSubjectTextField->text());
    m_nwMsgSubjectCounter->setText(QStringLiteral("%1/%2").arg(used).arg(TextLimits::subject));
    QPalette palette = m_nwMsgSubjectCounter->palette();
    palette.setColor(QPalette::WindowText,
                     used >= TextLimits::subject ? BrandPalette::destructiveRed() : BrandPalette::captionGray());
    m_nwMsgSubjectCounter->setPalette(palette);
}

// Relies on m_nvConversation being set already when an existing conversation is shown, as its
// header is filled from it. For a new one it replaces the conversation with an empty draft, which
// drops any bubbles and any chosen category.
void MessagesViewController::reloadHeaderViewForNewMessage(bool newMessage)
{
    tableView()->setTableHeaderView(nullptr);
    // Only the new conversation has a title; an existing one is named by its header.
    navigationItem()->setTitle(newMessage ? NVLocalized("NEW_CONVERSATION") : QString());
    if (newMessage) {
        auto conversation = std::make_shared<ConversationWrapper>();
        // Later edits reach the draft through textChanged; text already in the field has to be
        // copied here.
        conversation->subject = m_nwMsgSubjectTextField->text();
        setNvConversation(conversation);
        tableView()->setTableHeaderView(m_nwMsgTopView);
    } else {
        updateHeaderView();
        tableView()->setTableHeaderView(m_topView);
    }
}

// Missing values show as "-", and a null conversation is accepted. An identifier that is present
// but not a valid number leaves the category blank, as typeText returns an empty string for it.
void MessagesViewController::populateHeaderViewWithNVConversation(
    const std::shared_ptr<ConversationWrapper> &conversation)
{
    const bool known = conversation != nullptr;
    m_subjectLabel->setText(known && !conversation->subject.isEmpty() ? conversation->subject : QStringLiteral("-"));
    const bool typed = known && conversation->conversationType && !conversation->conversationType->identifier.isNull();
    m_categoryLabel->setText(typed ? typeText(conversation->conversationType->identifier) : QStringLiteral("-"));
    m_nameLabel->setText(ConversationRecipient::nameOf(conversation.get()));
}

// Fills the labels, then slides the picture left and fades the details in. The fade starts from
// the slide's completion callback, so the text does not show under the moving picture. Tapping the
// picture runs the same steps again.
void MessagesViewController::updateHeaderView()
{
    populateHeaderViewWithNVConversation(m_nvConversation);
    // Keeps the current y, so the picture moves sideways only; its left edge ends at 85 - 30 = 55.
    const QPoint to(photoCentreX - photoSide / 2, m_photoButton->y());
    ViewAnimation::animate(m_photoButton, "pos", to, headerStepSeconds, [this](bool) {
        for (QWidget *item : std::as_const(m_fadingItems))
            ViewAnimation::animate(ViewEffect::of(item), "opacity", 1.0, headerStepSeconds);
    });
}

void MessagesViewController::onPickerButton()
{
    m_typePicker = new PickerView;
    QStringList rows;
    // Rows follow the order of conversationTypeIds, which is what lets a row number be turned back
    // into an id when the choice is confirmed.
    for (const QString &id : conversationTypeIds)
        rows.append(nvConversationTypeArray().at(id.toInt()));
    m_typePicker->setRows(rows);
    m_typePicker->setBackgroundColor(BrandPalette::lightBackground());
    const int current = conversationTypeIds.indexOf(chosenTypeId());
    // indexOf gives -1 for an id that is not offered, and the first row is then selected.
    m_typePicker->selectRow(std::max(0, current));
    const PickerInput input = PickerInput::make(this, m_typePicker, m_pickerInputView);
    m_pickerInputView = input.inputView;
    // The handler holds its own guarded pointer, which becomes null if the picker is destroyed
    // first; it also keeps the handler tied to this picker after a later tap has replaced
    // m_typePicker.
    connect(input.inputView, &InputView::done, this, [this, picker = QPointer<PickerView>(m_typePicker)] {
        if (!picker || picker->selectedRow() < 0 || !m_nvConversation)
            return;
        const QString id = conversationTypeIds.at(picker->selectedRow());
        auto type = std::make_shared<ConversationTypeWrapper>();
        type->identifier = id;
        // The choice is stored in the draft itself, where chosenTypeId finds it both for the
        // create request and for the next opening of the picker.
        m_nvConversation->conversationType = type;
        m_nwMsgPickerBtn->setTitle(picker->rows().at(picker->selectedRow()));
    });
    PickerInput::bringUp(input);
}

QString MessagesViewController::chosenTypeId() const
{
    if (m_nvConversation && m_nvConversation->conversationType
        && !m_nvConversation->conversationType->identifier.isEmpty())
        return m_nvConversation->conversationType->identifier;
    return conversationTypeIds.first();
}

// Watches without consuming: the events still go on to the base class. The bar is made transparent
// rather than removed. Losing focus restores it whatever the height, so a window enlarged during
// typing does not keep an invisible bar.
bool MessagesViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nwMsgSubjectTextField && m_newMessage) {
        // On a short display the bar would cover the subject while it is typed.
        const bool shortDisplay = window()->height() < shortDisplayHeight;
        if (event->type() == QEvent::FocusIn && shortDisplay)
            ViewEffect::setAlpha(messageInputView(), 0);
        else if (event->type() == QEvent::FocusOut)
            ViewEffect::setAlpha(messageInputView(), 1);
    }
    return TKMessagingViewController::eventFilter(watched, event);
}

// The gate for both kinds of send. Where a send is refused for a reason the customer can act on or
// wait out, the text is put back in the bar.
void MessagesViewController::messageInputViewDidSendMessage(MessageInputView *inputView, const QString &text)
{
    // The button is disabled during an open send too, but this check also stops a send that
    // arrives by another way.
    if (m_send && m_send->isOpen()) {
        inputView->setText(text);
        return;
    }
    // Trimming is for this test alone: "   " is dropped, while "  hi " is sent with its spaces.
    if (text.trimmed().isEmpty())
        return;
    if (m_newMessage && (!m_nvConversation || m_nvConversation->subject.isEmpty())) {
        inputView->setText(text);
        AlertAdditions::showFailure(NVLocalized("ERROR_MESSAGE_SELECT_SUBJECT"));
        return;
    }
    // Built before the request but handed to the thread only when the reply contains the record,
    // so an unconfirmed message is not shown as sent.
    auto bubble = std::make_shared<NVMessageParser>(nullptr, false);
    bubble->setText(text);
    bubble->setFromMe(true);
    if (m_newMessage)
        createConversation(text, bubble);
    else
        sendToConversation(text, bubble);
}

// Takes a call that must not be null and keeps it, so that its state can still be asked later. The
// previous call is disconnected first, so its late changes no longer reach this screen.
void MessagesViewController::keepSend(const std::shared_ptr<const Call> &send)
{
    if (m_send)
        disconnect(m_send.get(), nullptr, this, nullptr);
    m_send = send;
    connect(send.get(), &Call::statusChanged, this, &MessagesViewController::updateSendButton);
    // Sets the button at once, because the call was already started before the connection and may
    // have changed state by then.
    updateSendButton();
}

void MessagesViewController::updateSendButton()
{
    messageInputView()->sendButton()->setEnabled(!m_send || !m_send->isOpen());
}

// Puts the text back in both cases. A null error is how the callers say that a reply came without
// the expected record, and only that case raises an alert here.
void MessagesViewController::sendFailed(const QString &text, const Error &error)
{
    messageInputView()->setText(text);
    // A reply without the message made is no failure of the request, which the screen base would tell; the bank
    // may have the message, so the customer looks before sending it again.
    if (error.isNull())
        AlertAdditions::showFailure(NVLocalized("Messages.Send.NoRecord.Msg"));
}

// Passed along with a send, so that a message already in the thread is not mistaken for the new
// one when the two have the same text. Empty when there is no conversation.
QStringList MessagesViewController::knownMessageIds() const
{
    QStringList ids;
    if (m_nvConversation) {
        for (const auto &message : m_nvConversation->messages)
            ids.append(message->messageId);
    }
    return ids;
}

// Replaces the whole list with the bank's and needs a conversation to be set. Passing the same
// conversation to setNvConversation looks redundant, but it is what rebuilds the bubbles from the
// new messages.
void MessagesViewController::takeBankMessages(const QVariant &loaded)
{
    m_nvConversation->messages = ResultModels::listOf<MessageWrapper>(loaded);
    setNvConversation(m_nvConversation);
    refreshMessages();
}

void MessagesViewController::readMessagesAgain()
{
    // A draft has no id yet, so there is nothing to ask the bank for.
    if (!m_nvConversation || m_nvConversation->conversationId.isEmpty())
        return;
    // The customer has just been told that nobody could confirm the send: a failed read says nothing more.
    call(std::make_shared<ConversationMessagesService>(m_nvConversation->conversationId),
         [this](const QVariant &loaded) { takeBankMessages(loaded); }, {},
         {.kind = "messages", .telling = sessionCodesOnly()});
}

// Ends in one of three ways: a reply with the record adds the bubble, a failure or an empty reply
// returns the text to the bar, and a lost answer is handled by the resolved callback.
void MessagesViewController::sendToConversation(const QString &text, const std::shared_ptr<TKMessage> &bubble)
{
    showLoader();
    const QString id = m_nvConversation ? m_nvConversation->conversationId : QString();
    CallOptions options;
    // A message whose answer was lost is not sent again while the conversation's messages, which the thread then
    // shows, are read to say whether the bank has it; the text waits in the bar meanwhile.
    options.resolved = [this](OutcomeResolution::Answer answer, const QVariant &loaded) {
        // Nothing could be confirmed, so the loaded value is not used and settle is not reached;
        // the text stays in the bar while the thread is read separately.
        if (answer == OutcomeResolution::Unconfirmed)
            return readMessagesAgain();
        // The thread is rebuilt from what was loaded, so a message the bank does have appears from
        // there and the prepared bubble is not added as well.
        takeBankMessages(loaded);
        settle(answer);
    };
    keepSend(call(
        std::make_shared<ConversationCreateMessageService>(id, text, QString(), QVariantList(), knownMessageIds()),
        [this, text, bubble](const QVariant &result) {
            hideLoader();
            if (auto sent = ResultModels::modelOf<MessageWrapper>(result)) {
                // Known from now on, so that a later message of the same text is told apart from it.
                m_nvConversation->messages.append(sent);
                sendMessage(bubble);
            } else {
                sendFailed(text, Error());
            }
        },
        [this, text](const Error &error) {
            hideLoader();
            sendFailed(text, error);
        },
        options));
}

// The first message travels inside the create request, together with the subject and category held
// in the draft. m_nvConversation must be set, which messageInputViewDidSendMessage has checked.
void MessagesViewController::createConversation(const QString &text, const std::shared_ptr<TKMessage> &bubble)
{
    showLoader();
    auto message = std::make_shared<MessageWrapper>();
    message->text = text;
    CallOptions options;
    // A conversation whose answer was lost is not sent again while the bank's conversations are read to say
    // whether it was made; one it holds is found in the list, which loads them again as it shows.
    options.resolved = [this](OutcomeResolution::Answer answer, const QVariant &) {
        settle(answer);
        // With any other answer the customer stays on the draft with the text still in the bar.
        if (answer != OutcomeResolution::Done)
            return;
        if (NavigationController *navigation = navigationController())
            navigation->popViewController(true);
    };
    keepSend(call(
        std::make_shared<ConversationCreateService>(m_nvConversation->subject, chosenTypeId(), QStringLiteral("1"),
                                                    message),
        [this, text, bubble](const QVariant &result) {
            hideLoader();
            auto created = ResultModels::modelOf<ConversationWrapper>(result);
            if (!created) {
                sendFailed(text, Error());
                return;
            }
            // The bank's conversation replaces the draft first, because later sends need its id
            // and the header below is filled from it. m_newMessage is cleared afterwards, so the
            // next send goes to sendToConversation instead of creating a second conversation.
            setNvConversation(created);
            sendMessage(bubble);
            m_newMessage = false;
            reloadHeaderViewForNewMessage(false);
        },
        [this, text](const Error &error) {
            hideLoader();
            sendFailed(text, error);
        },
        options));
}

// Empties the bar only when the bank is known to have the message; otherwise the text remains,
// ready to be sent again.
void MessagesViewController::settle(OutcomeResolution::Answer answer)
{
    if (answer == OutcomeResolution::Done)
        messageInputView()->setText(QString());
}
