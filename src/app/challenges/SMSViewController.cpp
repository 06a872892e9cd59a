/*
 * Collects a code in six one-character fields and answers with the digits joined. The fields do
 * not edit themselves: an event filter hands their key presses to fieldKeyPressed, which writes
 * the text and moves the focus by tag. Return and the button both end in validateSMSBtnPressed.
 * Asking for another SMS runs through the screen behind this one, under a loader that is removed
 * on each way out.
 */
#include "app/challenges/SMSViewController.h"

#include "client/challenges/ResendChallengeService.h"
#include "client/core/ChallengeWrapper.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NullAdditions.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

constexpr int fieldSide = 44;
constexpr int fieldGap = 10;

} // namespace

SMSViewController::SMSViewController(QWidget *parent) : ChallengeScreen(parent) {}

void SMSViewController::viewDidLoad()
{
    ChallengeScreen::viewDidLoad();
    const int top = contentTop();

    m_topLabel = View::plainLabel(this, 17, Qt::white);
    m_topLabel->setWordWrap(true);
    m_topLabel->setAlignment(Qt::AlignCenter);
    m_topLabel->setGeometry(30, top + 20, width() - 60, 48);

    // Centres the row: six fields of 44 and five gaps of 10 take 314, so a width of 360 leaves 46
    // and the first field starts at 23. Each next field starts 54 further right.
    const int left = (width() - (codeLength * fieldSide + (codeLength - 1) * fieldGap)) / 2;
    for (int tag = 1; tag <= codeLength; ++tag) {
        auto *field = new QLineEdit(this);
        // Tags count from 1 while the list counts from 0; focusField makes the step between them.
        View::setTag(field, tag);
        field->setGeometry(left + (tag - 1) * (fieldSide + fieldGap), top + 90, fieldSide, fieldSide + 6);
        field->setAlignment(Qt::AlignCenter);
        field->setMaxLength(1);
        QFont font = field->font();
        font.setPixelSize(24);
        field->setFont(font);
        field->setInputMethodHints(Qt::ImhDigitsOnly);
        // Every change goes through the field rules: no pasting, dropping or menu.
        field->setContextMenuPolicy(Qt::NoContextMenu);
        field->setAcceptDrops(false);
        field->installEventFilter(this);
        m_textFields.append(field);
    }

    m_validateSMSBtn = makeButton(NVLocalized("SMS_VALIDATE_TITLE"));
    m_validateSMSBtn->setGeometry(30, top + 176, width() - 60, 48);
    connect(m_validateSMSBtn, &QPushButton::clicked, this, [this] { validateSMSBtnPressed(); });

    m_bottomLabel = View::plainLabel(this, 14, BrandPalette::lightBackground());
    m_bottomLabel->setWordWrap(true);
    m_bottomLabel->setAlignment(Qt::AlignCenter);
    m_bottomLabel->setGeometry(30, top + 250, width() - 60, 40);

    m_sendSMSBtn = new ZELUIButton(this);
    m_sendSMSBtn->setNormalTintColor(BrandPalette::lightBackground());
    m_sendSMSBtn->setHighlitedTintColor(BrandPalette::lightGreen());
    m_sendSMSBtn->setGeometry(30, top + 292, width() - 60, 40);
    connect(m_sendSMSBtn, &QPushButton::clicked, this, [this] { sendSMSBtnPressed(); });

    setupView();
}

void SMSViewController::viewDidAppear(bool animated)
{
    ChallengeScreen::viewDidAppear(animated);
    // Needs the fields made in viewDidLoad, as constFirst must not be called on an empty list.
    m_textFields.constFirst()->setFocus();
}

void SMSViewController::setupView()
{
    m_topLabel->setText(NVLocalized("SMS_INSERT_CODE"));
    m_bottomLabel->setText(NVLocalized("SMS_INFO"));
    m_sendSMSBtn->setText(NVLocalized("SMS_SEND_TITLE"));
}

bool SMSViewController::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    // Returning true stops the field's own handling of the key, so a digit is not entered a second
    // time after fieldKeyPressed has set it.
    if (field && event->type() == QEvent::KeyPress && fieldKeyPressed(field, static_cast<QKeyEvent *>(event)))
        return true;
    return ChallengeScreen::eventFilter(watched, event);
}

bool SMSViewController::fieldKeyPressed(QLineEdit *field, const QKeyEvent *event)
{
    const int tag = View::tag(field);
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: // the field passes it on to the screen, which closes
        return false;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        field->clear();
        // In the first field this asks for tag 0, which focusField ignores, so the focus stays
        // where it is.
        focusField(tag - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As the validate button: a code with every box filled is sent, otherwise the keyboard closes.
        validateSMSBtnPressed();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // isDigit also accepts digits of other scripts; the limit of 128 leaves just 0 to 9. setText
    // replaces what the field held, so typing over a filled field works despite the maximum length
    // of 1.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        field->setText(text);
        focusField(tag + 1);
    }
    // Anything else (letters, a paste) changes nothing.
    return true;
}

void SMSViewController::focusField(int tag)
{
    // value() gives null outside the list, so tag 0 before the first field and tag 7 after the
    // last move nothing.
    if (QLineEdit *field = m_textFields.value(tag - 1))
        field->setFocus();
}

void SMSViewController::validateSMSBtnPressed()
{
    View::endEditing(this);
    // Kept as text, so a code such as "012345" does not lose its leading zero.
    QString code;
    for (const QLineEdit *field : std::as_const(m_textFields)) {
        if (field->text().isEmpty())
            return;
        code += field->text();
    }
    answer(code);
}

void SMSViewController::sendSMSBtnPressed()
{
    // The cover stays until removeLoader is called, so a new way out of this method or its
    // handlers must call it too.
    const std::function<void()> removeLoader = coverWithLoader();
    auto resend = std::make_shared<ResendChallengeService>(wrapper() ? wrapper()->challengeId : QString());
    // The bank's answer replaces the hint under the code; the screen that made the challenged call runs it and
    // tells its failure.
    auto *screen = qobject_cast<GenericViewController *>(parentVc());
    if (!screen) {
        removeLoader();
        return;
    }
    // The reply may come after this screen has gone, so the handlers capture no this, and the
    // label is held by a QPointer that turns null with it. A reply without a message leaves the
    // hint as it was.
    screen->call(
        resend,
        [removeLoader, label = QPointer<QLabel>(m_bottomLabel)](const QVariant &result) {
            removeLoader();
            const std::optional<QJsonObject> reply = RestService::dictionary(result);
            const QString message =
                reply ? NullAdditions::stringValue(reply->value(QStringLiteral("message"))) : QString();
            if (label && !message.isEmpty())
                label->setText(message);
        },
        [removeLoader](const Error &) { removeLoader(); });
}
