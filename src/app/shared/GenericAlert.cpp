/*
 * Runs one shared dialog for the whole app and feeds it requests in turn. The static show
 * functions wrap their arguments in a setup closure and pass it to request(), which runs it at
 * once on a free dialog or queues it. Setup fills the header, body and button row, stores the
 * callback and sizes the card, and layoutCard() places everything from the stored sizes. Dismissal
 * resets what a setup may have hidden or added and then starts the next waiting request, so state
 * left on the shared dialog reaches the next one unless resetValues() or that setup replaces it.
 */
#include "app/shared/GenericAlert.h"

#include "app/shared/AlertKeyboardRoom.h"
#include "app/shared/AlertPresentation.h"
#include "app/shared/AlertQueue.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "platform/views/ViewEffect.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/Animation.h"
#include "ui/views/AutoLayout.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int genericAlertCornerRadius = 5;
// Taken off both sides of the body label; themedSize() measures text at 280, its width of 300 less
// these two margins, so the numbers must change together.
constexpr int bodyMargin = 10;

QPointer<GenericAlert> &instance()
{
    // A QPointer, because a parent can destroy the dialog while it is shown; it then reads null
    // and sharedAlert() makes another.
    static QPointer<GenericAlert> alert;
    return alert;
}

QFont systemFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The height of the text wrapped at the width, with the one point of baseline offset.
int textHeight(const QString &text, const QFont &font, int width)
{
    // The rectangle is far taller than real text, so only the width limits the wrapping.
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height() + 1;
}

QString buttonStyle()
{
    return QStringLiteral("QPushButton { background: white; color: gray; border: none; font-weight: bold; "
                          "font-size: 15px; } QPushButton:pressed, QPushButton:checked { background: %1; "
                          "color: white; }")
        .arg(BrandPalette::brandGreen().name());
}

} // namespace

GenericAlert::GenericAlert(QWidget *parent) : ViewController(parent)
{
    // Dimmed behind the card: on a clear background the white button row ran into a white screen.
    View::setBackgroundColor(this, QColor(0, 0, 0, 102));
}

// The next request is started from the event loop rather than here, since instance() can still
// point at this half-destroyed dialog. The application is the timer's context because a timer
// bound to this object would be cancelled with it.
GenericAlert::~GenericAlert()
{
    // Gone with its parent: the requests that wait go on with a new dialog.
    if (AlertQueue::size() > 0)
        QTimer::singleShot(0, QCoreApplication::instance(), &GenericAlert::runNext);
}

GenericAlert *GenericAlert::sharedAlert()
{
    if (!instance()) {
        instance() = new GenericAlert;
        // Loads the view now, as setup writes to the labels and the card before the dialog is ever
        // presented.
        instance()->loadViewIfNeeded();
    }
    return instance();
}

// Builds the fixed widgets once for the life of the dialog; setups only change their contents.
// Positions are left to layoutCard().
void GenericAlert::viewDidLoad()
{
    m_card = new QWidget(this);
    View::setBackgroundColor(m_card, Qt::white);

    m_headerView = new QWidget(m_card);
    m_headerLabel = View::plainLabel(m_headerView, 18, Qt::darkGray);
    m_headerLabel->setAlignment(Qt::AlignCenter);
    m_headerLabel->setFont(systemFont(18, true));
    m_closeButton = new QPushButton(m_headerView);
    m_closeButton->setFlat(true);
    m_closeButton->setIcon(QPixmap::fromImage(imageNamed(QStringLiteral("icon_clear"))));
    m_closeButton->setIconSize(QSize(16, 16));
    m_closeButton->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    connect(m_closeButton, &QPushButton::clicked, this, [this] { didClickClose(m_closeButton); });
    m_headerSeparator = new QWidget(m_card);
    View::setBackgroundColor(m_headerSeparator, BrandPalette::lightGreen());

    m_bodyView = new QWidget(m_card);
    m_bodyLabel = View::plainLabel(m_bodyView, 16, Qt::black);
    m_bodyLabel->setAlignment(Qt::AlignCenter);
    m_bodyLabel->setWordWrap(true);

    // The row's background shows between the buttons as their separators.
    m_optionsView = new QWidget(m_card);
    View::setBackgroundColor(m_optionsView, QColor(Qt::lightGray));

    m_keyboardRoom = new AlertKeyboardRoom(this);
}

// When the dialog is busy, the returned pointer is still the shared dialog, which at that moment
// shows somebody else's request. Callers should change their dialog from the setup or the
// callback, not through the result. The setup may run long after this call returns, so it must own
// what it captures.
GenericAlert *GenericAlert::request(QWidget *parent, const std::function<void(GenericAlert *)> &setup)
{
    GenericAlert *alert = sharedAlert();
    if (alert->isFree()) {
        setup(alert);
        AlertPresentation::present(alert, parent);
    } else {
        AlertQueue::add(parent, setup);
    }
    return alert;
}

GenericAlert *GenericAlert::showSimpleAlertIn(QWidget *parent, const QString &title, const QString &message,
                                              ButtonPressBlock block)
{
    // Captures by value, because a queued setup outlives these parameters.
    return request(parent, [=](GenericAlert *alert) { alert->setupOkAlertWithTitle(title, message, block); });
}

GenericAlert *GenericAlert::showQueryInViewController(QWidget *parent, const QString &headerText,
                                                      const QString &bodyText, ButtonPressBlock block)
{
    return showAlertInViewController(parent, headerText, bodyText,
                                     {QStringLiteral("Generic.YES"), QStringLiteral("Generic.NO")}, std::move(block));
}

GenericAlert *GenericAlert::showAlertInViewController(QWidget *parent, const QString &headerText,
                                                      const QString &bodyText, const QStringList &buttonTitles,
                                                      ButtonPressBlock block)
{
    // The shorter forms chain into the longer ones: this adds theme 0 and black, the next adds
    // themedSize(), and the last builds the request.
    return showAlertInViewController(parent, 0, headerText, bodyText, Qt::black, buttonTitles, std::move(block));
}

GenericAlert *GenericAlert::showAlertInViewController(QWidget *parent, int theme, const QString &headerText,
                                                      const QString &bodyText, const QColor &bodyColor,
                                                      const QStringList &buttonTitles, ButtonPressBlock block)
{
    return showAlertInViewController(parent, themedSize(bodyText), theme, headerText, bodyText, bodyColor, buttonTitles,
                                     std::move(block));
}

GenericAlert *GenericAlert::showAlertInViewController(QWidget *parent, const QSize &size, int theme,
                                                      const QString &headerText, const QString &bodyText,
                                                      const QColor &bodyColor, const QStringList &buttonTitles,
                                                      ButtonPressBlock block)
{
    return request(parent, [=](GenericAlert *alert) {
        alert->setupDialogWithSize(size, theme, headerText, bodyText, bodyColor, buttonTitles, block);
    });
}

GenericAlert *GenericAlert::showAlertInViewController(QWidget *parent, const QSize &size, QWidget *optionalHeaderView,
                                                      const QString &headerText, int theme,
                                                      ViewController *optionalBodyVC, const QStringList &buttonTitles,
                                                      ButtonPressBlock block)
{
    // Either widget may be destroyed while the request waits. The guarded pointers then turn null,
    // and setup falls back to the text header or leaves the body empty.
    QPointer<QWidget> header(optionalHeaderView);
    QPointer<ViewController> body(optionalBodyVC);
    return request(parent, [=](GenericAlert *alert) {
        alert->setupDialogWithSize(size, header, headerText, theme, body, buttonTitles, block);
    });
}

GenericAlert *GenericAlert::displayFailureAlertInVC(QWidget *parent, const QString &message, ButtonPressBlock block)
{
    // An empty message gets the general failure text, so the body is not blank.
    const QString body = message.isEmpty() ? NVLocalized("Request.ServiceFailed") : message;
    return showAlertInViewController(parent, 0, QString(), body, Qt::black,
                                     {NVLocalized("Generic.Cancel"), NVLocalized("Generic.Retry")}, std::move(block));
}

QSize GenericAlert::okAlertSize(const QString &message)
{
    constexpr int width = 250;
    return QSize(width, textHeight(message, systemFont(16), width) + 40);
}

QSize GenericAlert::themedSize(const QString &bodyText)
{
    // A wrapped height of 60 gives 70, which is raised to 100; a height of 130 gives 140.
    const int height = textHeight(bodyText, systemFont(16), 280) + 10;
    return QSize(300, qMax(height, 100));
}

void GenericAlert::closeSessionAlerts()
{
    // The queue is emptied first, because the dismissal ends in runNext(), which would otherwise
    // show a waiting request. instance() is tested instead of calling sharedAlert() so that no
    // dialog is created just to be closed.
    AlertQueue::clear();
    if (instance())
        instance()->dismissAlert(false);
}

int GenericAlert::waitingRequests()
{
    return AlertQueue::size();
}

bool GenericAlert::isFree() const
{
    // Having no parent of either kind is what marks the dialog as available; there is no separate
    // flag. A dialog still attached during its closing animation therefore counts as busy, and new
    // requests queue.
    return !parentViewController() && !parentWidget();
}

void GenericAlert::setupOkAlertWithTitle(const QString &title, const QString &message, ButtonPressBlock block)
{
    if (!block)
        block = [](GenericAlert *alert, QAbstractButton *, int) { alert->dismissAlert(); };
    setupDialogWithSize(okAlertSize(message), 0, title, message, Qt::black, {QStringLiteral("OK")}, std::move(block));
}

// Order matters here: m_theme is set before setupTheme() reads it, and updateTapOutside() comes
// last because it depends on whether the theme hid the close button.
void GenericAlert::setupDialogWithSize(const QSize &size, int theme, const QString &headerText, const QString &bodyText,
                                       const QColor &bodyColor, const QStringList &buttonTitles, ButtonPressBlock block)
{
    if (!headerText.isEmpty()) {
        m_headerLabel->setText(headerText);
    } else {
        if (theme == 1)
            m_closeButton->hide();
        m_headerLabel->setText(QString());
    }
    m_bodyLabel->setText(bodyText);
    QPalette palette = m_bodyLabel->palette();
    palette.setColor(QPalette::WindowText, bodyColor.isValid() ? bodyColor : QColor(Qt::black));
    m_bodyLabel->setPalette(palette);
    m_theme = theme;
    // The requested size covers the body alone, so header and button row are added. A 300 x 100
    // request gives a card 100 + 40 + 44 = 184 high, and layoutCard() hands 100 back to the body.
    setCardSize(QSize(size.width(), size.height() + m_headerHeight + buttonRowHeight), textMinimumHeight);
    m_buttonPressBlock = std::move(block);
    setupBotBarWith(buttonTitles);
    setupTheme();
    updateTapOutside();
}

void GenericAlert::setupDialogWithSize(const QSize &size, QWidget *optionalHeaderView, const QString &headerText,
                                       int theme, ViewController *optionalBodyVC, const QStringList &buttonTitles,
                                       ButtonPressBlock block)
{
    m_theme = theme;
    if (optionalHeaderView) {
        m_headerLabel->hide();
        // Reparenting gives the view to the dialog; resetValues() finds it by its tag and deletes
        // it.
        optionalHeaderView->setParent(m_headerView);
        View::setTag(optionalHeaderView, headerViewTag);
        optionalHeaderView->show();
        // A custom header sets the header's height, so this must precede setCardSize(), which adds
        // it to the card. resetValues() restores the default.
        m_headerHeight = optionalHeaderView->height();
    } else {
        m_headerLabel->show();
        m_headerLabel->setText(headerText);
        setupTheme();
    }
    m_bodyLabel->hide();
    m_buttonPressBlock = std::move(block);
    setupBotBarWith(buttonTitles);
    setCardSize(QSize(size.width(), size.height() + m_headerHeight + buttonRowHeight + buttonRowHeight),
                bodyControllerMinimumHeight);
    if (optionalBodyVC) {
        View::setTag(optionalBodyVC, bodyControllerTag);
        // The screen becomes a child controller, which bodyController() later finds by its tag.
        Animation::childViewTransitionIn(this, m_bodyView, nullptr, optionalBodyVC, false);
        AutoLayout::layoutSubview(optionalBodyVC, m_bodyView);
    }
    layoutCard();
}

void GenericAlert::setupBotBarWith(const QStringList &titles)
{
    if (titles.isEmpty())
        return;
    // The old buttons go before new ones are made, so pointers taken earlier from optionButtons()
    // must not be kept across this call.
    AutoLayout::removeAllSubviews(m_optionsView);
    const QVariantMap metrics =
        AutoLayout::metricsDictionaryWithDirection(AutoLayout::Row, AutoLayout::EqualSize, 1, 0, 0, 0, 0);
    m_optionButtons = AutoLayout::createNItems<QPushButton>(
        int(titles.size()), m_optionsView, metrics,
        std::function<void(QPushButton *, int)>([this, &titles](QPushButton *button, int tag) {
            // Tags start at 1 and titles at 0: with YES and NO, tag 1 reads index 0 and tag 2
            // reads index 1.
            button->setText(View::buttonTitle(NVLocalized(titles.at(tag - 1))));
            button->setStyleSheet(buttonStyle());
            connect(button, &QPushButton::clicked, this, [this, button] { buttonPress(button); });
        }));
}

// An empty title list keeps the present buttons but still gives them the new callback, since
// buttonPress() looks it up at press time.
void GenericAlert::updateButtonsWithTitles(const QStringList &titles, ButtonPressBlock block)
{
    setupBotBarWith(titles);
    m_buttonPressBlock = std::move(block);
}

void GenericAlert::setupTheme()
{
    View::setBackgroundColor(m_bodyView, BrandPalette::brandGreen());
    QPalette body = m_bodyLabel->palette();
    body.setColor(QPalette::WindowText, Qt::white);
    m_bodyLabel->setPalette(body);
    QPalette header = m_headerLabel->palette();
    header.setColor(QPalette::WindowText, Qt::darkGray);
    if (m_theme == 0 || m_theme == 1) {
        // Theme 0 has a close button and theme 1 has none; any other value leaves its visibility
        // alone.
        m_closeButton->setVisible(m_theme == 0);
        // Dark grey could not be read on the green header: both themes write the title in white.
        header.setColor(QPalette::WindowText, Qt::white);
        View::setBackgroundColor(m_headerView, BrandPalette::brandGreen());
    }
    m_headerLabel->setPalette(header);
}

void GenericAlert::updateTapOutside()
{
    // isHidden() rather than isVisible(): setup runs before the dialog is on screen, when
    // isVisible() would be false even for a button that is meant to show. Deleting clears the
    // guarded pointer, so a later dialog can make the button again.
    if (m_closeButton->isHidden()) {
        delete m_tapOutsideButton;
        return;
    }
    if (m_tapOutsideButton)
        return;
    m_tapOutsideButton = new QPushButton(this);
    m_tapOutsideButton->setFlat(true);
    m_tapOutsideButton->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    m_tapOutsideButton->setGeometry(rect());
    // Kept under the card, so that it receives only the taps that land beside it.
    m_tapOutsideButton->lower();
    m_tapOutsideButton->show();
    connect(m_tapOutsideButton, &QPushButton::clicked, this, [this] { didClickClose(m_tapOutsideButton); });
}

void GenericAlert::setCardSize(const QSize &content, int minimumHeight)
{
    m_contentSize = content;
    m_cardHeight = qMax(content.height(), minimumHeight);
    layoutCard();
}

QSize GenericAlert::cardSize() const
{
    return QSize(m_contentSize.width(), m_cardHeight);
}

void GenericAlert::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (m_tapOutsideButton)
        m_tapOutsideButton->setGeometry(rect());
    layoutCard();
}

void GenericAlert::layoutCard()
{
    // A resize can arrive before viewDidLoad() has built the card.
    if (!m_card)
        return;
    const int width = m_contentSize.width();
    const int height = m_cardHeight;
    // Centres the card: 300 x 184 in a 360 x 640 dialog lands at 30, 228.
    m_card->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
    // A mask rather than an effect: the dialog's own fade is an effect, and effects do not nest.
    QPainterPath corners;
    corners.addRoundedRect(QRectF(m_card->rect()), genericAlertCornerRadius, genericAlertCornerRadius);
    m_card->setMask(QRegion(corners.toFillPolygon().toPolygon()));

    m_headerView->setGeometry(0, 0, width, m_headerHeight);
    m_closeButton->setGeometry(width - m_headerHeight, 0, m_headerHeight, m_headerHeight);
    // Inset by the close button's width on both sides, which keeps the title centred on the card;
    // at width 300 and header 40 it is 220 wide.
    m_headerLabel->setGeometry(m_headerHeight, 0, width - 2 * m_headerHeight, m_headerHeight);
    m_headerSeparator->setGeometry(0, m_headerHeight - 1, width, 1);
    const int bodyHeight = qMax(0, height - m_headerHeight - buttonRowHeight);
    m_bodyView->setGeometry(0, m_headerHeight, width, bodyHeight);
    m_bodyLabel->setGeometry(m_bodyView->rect().adjusted(bodyMargin, 0, -bodyMargin, 0));
    m_optionsView->setGeometry(0, height - buttonRowHeight, width, buttonRowHeight);
}

QAbstractButton *GenericAlert::closeButton() const
{
    return m_closeButton;
}

QAbstractButton *GenericAlert::tapOutsideButton() const
{
    return m_tapOutsideButton;
}

ViewController *GenericAlert::bodyController() const
{
    for (ViewController *child : childViewControllers()) {
        if (View::tag(child) == bodyControllerTag)
            return child;
    }
    return nullptr;
}

void GenericAlert::buttonPress(QAbstractButton *button)
{
    // The dialog stays open here; closing it is up to the callback.
    if (m_buttonPressBlock)
        m_buttonPressBlock(this, button, View::tag(button));
}

void GenericAlert::didClickClose(QAbstractButton *sender)
{
    // Callback and tag are taken before the dismissal, because once the dialog is free the next
    // request's setup replaces m_buttonPressBlock.
    const ButtonPressBlock block = m_buttonPressBlock;
    const int tag = View::tag(sender);
    dismissAlert();
    if (block)
        block(this, sender, tag);
}

void GenericAlert::dismissAlert(bool animated)
{
    // Dismissing a dialog that is not shown does nothing, so resetValues() and runNext() are not
    // run for it.
    if (isFree())
        return;
    // The parent may destroy the dialog before the closing ends. The reset is then skipped, but
    // runNext() is static and still moves the queue on.
    QPointer<GenericAlert> self(this);
    AlertPresentation::dismiss(this, animated, [self] {
        if (self)
            self->resetValues();
        runNext();
    });
}

// Undoes what one request may leave for the next: hidden labels and close button, a custom header
// and its height, the faded opacity and the body screen. Texts, colours and callback stay until a
// setup overwrites them.
void GenericAlert::resetValues()
{
    m_headerLabel->show();
    m_bodyLabel->show();
    m_closeButton->show();
    m_headerSeparator->show();
    m_headerHeight = defaultHeaderHeight;
    ViewEffect::setAlpha(this, 1.0);
    delete View::viewWithTag(m_headerView, headerViewTag);
    if (ViewController *body = bodyController()) {
        Animation::childViewTransitionIn(this, m_bodyView, body, nullptr, false);
        // Deferred, since the dismissal may have been started from a signal of the body screen
        // itself.
        body->deleteLater();
    }
    m_keyboardRoom->reset();
    layoutCard();
}

void GenericAlert::runNext()
{
    // The queue is checked first, so that an empty one does not create a dialog through
    // sharedAlert().
    if (AlertQueue::size() == 0 || !sharedAlert()->isFree())
        return;
    // The setup taken can be empty, and then nothing is shown.
    if (const AlertQueue::Setup setup = AlertQueue::takeNext()) {
        setup(sharedAlert());
        AlertPresentation::present(sharedAlert(), nullptr);
    }
}
