/*
 * Runs the cancellation form: a reason from a picker, optional notes, and a button that sends both
 * to the bank. The reply, a failure, or a later check of a lost answer each bring the card's state
 * or the card list up to date. The callbacks keep the card that was sent, because the screen's
 * current card may change while the call runs. The button's state is worked out in one place,
 * updateCancelBtn(), which must run after the card, its status or the call changes.
 */
#include "features/cards/screens/CancelCardViewController.h"

#include "app/shared/RequestResponseViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/models/cards/CardWrapper.h"
#include "client/requests/cards/CardCancelService.h"
#include "client/requests/cards/CardInfoService.h"
#include "client/session/Call.h"
#include "features/cards/screens/CardListViewController.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/views/AlertView.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/PickerView.h"
#include "platform/views/ScreenFocus.h"
#include "platform/views/View.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/TextFieldDelegate.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QScrollArea>

namespace {

constexpr int cancelCardMargin = 20;
constexpr int cancelCardRowHeight = 44;

void showError(const QString &message)
{
    AlertView::showAlert(NVLocalized("ERROR"), message, NVLocalized("Generic.OK"), {});
}

// The reasons' texts in the picker's order: lost, robbery, other.
QStringList cardCancelReasons()
{
    return {NVLocalized("CARD_MOTIVE_LOST"), NVLocalized("CARD_MOTIVE_ROBBERY"), NVLocalized("CARD_MOTIVE_OTHER")};
}

} // namespace

CancelCardViewController::CancelCardViewController(SessionCalls &calls, QWidget *parent) : CardScreen(calls, parent) {}

void CancelCardViewController::viewDidLoad()
{
    CardScreen::viewDidLoad();
    setupCardScreen(NVLocalized("CANCEL_CARD"));
    setupView();
    // Needs the button that setupView() creates, so it comes last.
    updateCancelBtn();
}

void CancelCardViewController::setupView()
{
    m_scrollView = new QScrollArea(this);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, and the minimum height set in resizeEvent() makes
    // it scroll on a short screen.
    m_scrollView->setWidgetResizable(true);
    auto *content = new QWidget;
    View::setBackgroundColor(content, BrandPalette::lightBackground());
    m_scrollView->setWidget(content);

    m_motiveLabel = View::plainLabel(content, 14, BrandPalette::captionGray());
    m_motiveLabel->setText(NVLocalized("CARD_MOTIVE"));
    m_motiveBtn = new ChooserButton(content);
    m_motiveBtn->setTitle(NVLocalized("CARD_MOTIVE_PLACEHOLDER"));
    m_motiveBtn->titleLabel()->setTextColor(BrandPalette::brandGreen());
    m_motiveBtn->setImage(imageNamed(QStringLiteral("arrow_rigth")));
    // One 16 pixel font, taken from the button, serves the reason and the notes; the cancel button
    // uses a bold copy of it.
    QFont field = m_motiveBtn->font();
    field.setPixelSize(16);
    m_motiveBtn->titleLabel()->setFont(field);
    connect(m_motiveBtn, &QPushButton::clicked, this, &CancelCardViewController::motiveBtnPressed);

    m_notesLabel = View::plainLabel(content, 14, BrandPalette::captionGray());
    m_notesLabel->setText(NVLocalized("CARD_NOTES"));
    m_notesTextField = new NVTextField(content);
    m_notesTextField->setPlaceholderText(NVLocalized("CARD_NOTES_PLACEHOLDER"));
    m_notesTextField->setFont(field);
    TextFieldDelegate::install(this, m_notesTextField);

    m_cancelBtn = new ZELUIButton(content);
    m_cancelBtn->setText(View::buttonTitle(NVLocalized("CANCEL_CARD")));
    ScreenFocus::setDestructive(m_cancelBtn);
    m_cancelBtn->setCornerRadius(10);
    QFont bold = field;
    bold.setBold(true);
    m_cancelBtn->setFont(bold);
    m_cancelBtn->setTitleColor(BrandPalette::lightBackground());
    m_cancelBtn->setNormalBackgroundColor(BrandPalette::brandGreen());
    m_cancelBtn->setNormalBorderColor(BrandPalette::brandGreen());
    m_cancelBtn->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    m_cancelBtn->setHighlitedBorderColor(BrandPalette::lightBackground());
    connect(m_cancelBtn, &QAbstractButton::clicked, this, &CancelCardViewController::cancelBtnPressed);
}

void CancelCardViewController::resizeEvent(QResizeEvent *event)
{
    CardScreen::resizeEvent(event);
    // A resize can arrive before viewDidLoad() has built the form.
    if (!m_scrollView)
        return;
    m_scrollView->setGeometry(0, contentTop(), width(), height() - contentTop());
    const int inner = width() - 2 * cancelCardMargin;
    // The rows are placed by walking down from the margin: reason caption at 20, its button at 44,
    // notes caption at 108, field at 132, cancel button at 216. The content then needs at least
    // 280.
    int top = cancelCardMargin;
    m_motiveLabel->setGeometry(cancelCardMargin, top, inner, 20);
    top += 24;
    m_motiveBtn->setGeometry(cancelCardMargin, top, inner, cancelCardRowHeight);
    top += cancelCardRowHeight + cancelCardMargin;
    m_notesLabel->setGeometry(cancelCardMargin, top, inner, 20);
    top += 24;
    m_notesTextField->setGeometry(cancelCardMargin, top, inner, cancelCardRowHeight);
    top += cancelCardRowHeight + 2 * cancelCardMargin;
    m_cancelBtn->setGeometry(cancelCardMargin, top, inner, cancelCardRowHeight);
    m_scrollView->widget()->setMinimumHeight(top + cancelCardRowHeight + cancelCardMargin);
}

void CancelCardViewController::motiveBtnPressed()
{
    PickerView *picker = makePicker();
    picker->setRows(cardCancelReasons());
    // The picker is held weakly, since it may be gone when this runs. With no row selected the
    // earlier choice stands.
    bringUpPicker(picker, [this, picker = QPointer<PickerView>(picker)] {
        if (!picker || picker->selectedRow() < 0)
            return;
        // Index and title are set together: the index tells that a reason was chosen, and the
        // title is the text sent to the bank.
        m_chosenReason = picker->selectedRow();
        m_motiveBtn->setTitle(picker->rows().at(m_chosenReason));
    });
}

void CancelCardViewController::cancelBtnPressed()
{
    // The reason button's own title is no reason: the customer chooses one.
    if (m_chosenReason < 0) {
        showError(NVLocalized("CARD_MOTIVE_REQUIRED"));
        return;
    }
    // deleteCard() reads the card without a check, so it must exist here; a disabled button means
    // it is already cancelled or a request is still open.
    if (!card() || !m_cancelBtn->isEnabled())
        return;
    // Notes follow the reason after a dash; without notes the reason goes alone.
    const QString notes = m_notesTextField->text();
    // Trimming only decides whether there are notes; they go out as typed. A reason "Lost" with
    // notes "on the bus" is sent as "Lost - on the bus", and notes of spaces alone send "Lost".
    deleteCard(notes.trimmed().isEmpty() ? m_motiveBtn->title() : m_motiveBtn->title() + QStringLiteral(" - ") + notes);
}

// Setting the index back to -1 makes cancelBtnPressed() ask for a reason again. A request still
// open for the former card keeps the button disabled for the new one too.
void CancelCardViewController::cardChanged()
{
    // The reason and notes were typed for the other card.
    m_chosenReason = -1;
    m_motiveBtn->setTitle(NVLocalized("CARD_MOTIVE_PLACEHOLDER"));
    m_notesTextField->clear();
    updateCancelBtn();
}

void CancelCardViewController::updateCancelBtn()
{
    // Before the first request there is no call to wait for, so a null m_cancel does not block the
    // button.
    m_cancelBtn->setEnabled(card() && !card()->isCancelled() && (!m_cancel || !m_cancel->isOpen()));
}

void CancelCardViewController::takeRecord(const std::shared_ptr<CardWrapper> &sent, const QVariant &loaded)
{
    // A payload that is no card, or a record of another card, changes nothing.
    const auto record = ResultModels::modelOf<CardWrapper>(loaded);
    if (!record || record->cardId != sent->cardId)
        return;
    // Only the status fields are copied, into the same shared object, so whoever else holds that
    // card sees the new state.
    sent->status = record->status;
    sent->statusDescriptive = record->statusDescriptive;
    updateCancelBtn();
}

void CancelCardViewController::readCardAgain(const std::shared_ptr<CardWrapper> &sent)
{
    // The customer has just been told that nobody could confirm the cancellation: a failed read says nothing more.
    call(std::make_shared<CardInfoService>(sent->cardId),
         [this, sent](const QVariant &loaded) {
             // The card is updated before the notification, so listeners find the new state.
             takeRecord(sent, loaded);
             postCancellation();
         },
         {}, {.kind = "card", .telling = sessionCodesOnly()});
}

void CancelCardViewController::deleteCard(const QString &reason)
{
    // The earlier call may still exist; its status changes must no longer drive the button, which
    // now follows the new call. This stops the signals only, not the request.
    if (m_cancel)
        disconnect(m_cancel.get(), nullptr, this, nullptr);
    showLoader();
    CallOptions options;
    // The bank's record of the card, read once the answer was lost, says whether it is cancelled: the form shows
    // its state. When it could not be read, it is read once more, and the card may be cancelled again (the entry
    // asks first). Whatever the check said, the list reads the bank's cards again.
    options.resolved = [this, sent = card()](OutcomeResolution::Answer answer, const QVariant &loaded) {
        // The second read runs on its own: the notification below goes out before it answers, and
        // another follows if it succeeds.
        if (answer == OutcomeResolution::Unconfirmed)
            readCardAgain(sent);
        else
            takeRecord(sent, loaded);
        postCancellation();
    };
    m_cancel = call(
        std::make_shared<CardCancelService>(card()->cardId, reason),
        [this, cancelled = card()](const QVariant &reply) {
            hideLoader();
            // The card is cancelled now: the tiles show it so, and it cannot be cancelled twice.
            cancelled->status = QStringLiteral("CANCELLED");
            // An old description would show on the tile instead of the cancelled state; when
            // empty, the tile falls back to its general text.
            cancelled->statusDescriptive.clear();
            updateCancelBtn();
            postCancellation();
            ViewController *screen =
                StoryboardNorvik::instantiateViewController(ScreenId::requestResponseViewController);
            // The reply is handed over before the screen is presented; a screen of another type
            // would be shown without it.
            if (auto *result = qobject_cast<RequestResponseViewController *>(screen)) {
                result->setResponseObject(reply);
                result->setBtnTitle(NVLocalized("OK"));
            }
            presentViewController(screen, true);
        },
        [this](const Error &error) {
            // The loader must come down on both paths. The reason and notes are left as they are,
            // so the customer can try again without retyping.
            hideLoader();
            // The card may have been cancelled: the list reads it again as it shows.
            if (ErrorCodes::outcomeUnknown.matches(error))
                postCancellation();
        },
        options);
    // Connected once m_cancel is assigned, because the slot reads it. Changes made before this
    // point were not heard, so the button is also updated by hand right after.
    connect(m_cancel.get(), &Call::statusChanged, this, &CancelCardViewController::updateCancelBtn);
    updateCancelBtn();
}

void CancelCardViewController::postCancellation()
{
    // The notification carries only its name; a listener has to fetch the cards itself.
    NotificationCenter::defaultCenter()->post(
        QString::fromLatin1(CardListViewController::cardCancellationNotification));
}
