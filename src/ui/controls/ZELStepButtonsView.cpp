/*
 * Keeps the two buttons of the bar in step with a screen that holds the real step number. A press
 * asks the owner for another step and then runs setupStep, which reads the step back and creates,
 * retitles or removes buttons to match it. Frames are worked out separately in layoutSubviews,
 * which runs at once when the bar is resized and through a posted event when a button is added or
 * resized. The first setupStep waits for the Polish event, so an owner set between construction
 * and showing is already taken into account.
 */
#include "ui/controls/ZELStepButtonsView.h"

#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/Window.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/ImageFilters.h"
#include "ui/style/BrandPalette.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {

// Used twice in updateNextButton, for the pause and for the shrinking, so Previous is gone about
// one second after the result step appears.
constexpr double springSeconds = 0.5;
constexpr int stepButtonsViewMargin = 8;

} // namespace

ZELStepButtonsView::ZELStepButtonsView(QWidget *parent) : QWidget(parent)
{
    View::setBackgroundColor(this, Qt::transparent);
    m_viewSeparator = new QWidget(this);
    // An alpha of 0.1 becomes 26 of 255.
    View::setBackgroundColor(m_viewSeparator, QColor(0, 0, 0, qRound(255 * 0.1)));
    resize(Window::phoneWidth, height());
    m_viewSeparator->setGeometry(0, 0, width(), 1);
}

// Both pointers refer to the same screen and must change together: m_parentVC turns null when the
// screen is destroyed, and owner() checks it before handing out the plain pointer m_owner, which
// would not notice.
void ZELStepButtonsView::setOwner(ViewController *screen, ZELStepButtonsViewOwner *owner)
{
    m_parentVC = screen;
    m_owner = owner;
}

qint64 ZELStepButtonsView::ownerStep() const
{
    ZELStepButtonsViewOwner *owner = this->owner();
    return owner ? owner->currentStep() : 0;
}

void ZELStepButtonsView::setNextButton(ZELUIButton *button)
{
    m_nextButton = button;
    watch(button);
}

void ZELStepButtonsView::setPreviousButton(ZELUIButton *button)
{
    m_previousButton = button;
    watch(button);
}

// Null is accepted and only leaves the slot empty. A button that is replaced keeps its filter, but
// eventFilter compares with the current buttons and so ignores it.
void ZELStepButtonsView::watch(ZELUIButton *button)
{
    if (!button)
        return;
    // As on the platform, resizing a subview lays its superview out again.
    button->installEventFilter(this);
    setNeedsLayout();
}

ZELUIButton *ZELStepButtonsView::makeButton(ButtonRole role)
{
    const bool previous = role == ButtonRole::Previous;
    auto *button =
        new ZELUIButton(View::buttonTitle(NVLocalized(previous ? "Generic.Previous" : "Generic.Next")), this);
    button->setNormalBackgroundColor(BrandPalette::brandGreen());
    button->setHighlitedBackgroundColor(BrandPalette::secondaryGreen());
    button->setTitleColor(Qt::white);
    // The tint has to be set before setButtonImage below, which reads it to colour the arrow.
    button->setNormalTintColor(Qt::white);
    button->setCornerRadius(10);
    QFont font = button->font();
    font.setPixelSize(14);
    font.setBold(true);
    button->setFont(font);
    if (previous) {
        setButtonImage(button, QStringLiteral("icon-arrow-left"));
        connect(button, &QPushButton::clicked, this, [this] { previousButtonPressed(); });
    } else {
        connect(button, &QPushButton::clicked, this, [this] { nextButtonPressed(); });
    }
    // A child added to a parent that is already visible stays hidden until it is shown, and
    // layoutSubviews gives a hidden Previous no room.
    button->show();
    setNeedsLayout();
    return button;
}

// The colour is baked into the pixels here, so a later change of tint shows only after the image
// is set again.
void ZELStepButtonsView::setButtonImage(ZELUIButton *button, const QString &imageName)
{
    if (imageName.isEmpty()) {
        button->setIcon(QIcon());
        return;
    }
    // Drawn as a template, in the button's tint.
    const QImage image = ImageFilters::imageWithColorFilter(imageNamed(imageName), button->normalTintColor(),
                                                            ImageFilters::NormalBlendMode);
    button->setIconSize(image.size());
    button->setIcon(QIcon(QPixmap::fromImage(image)));
}

// Buttons are created only where missing, so repeated calls for one step do not pile them up. A
// step outside 0 to 2 leaves the bar as it is.
void ZELStepButtonsView::setupStep()
{
    const int width = this->width();
    const int height = this->height();
    // Provisional halves without margins, replaced by the next layout pass. The right one takes
    // the odd pixel: a width of 375 gives 187 and 188.
    const QRect left(0, 0, width / 2, height);
    const QRect right(width / 2, 0, width - width / 2, height);
    switch (ownerStep()) {
    case 0:
        if (!m_nextButton) {
            setNextButton(makeButton(ButtonRole::Next));
            m_nextButton->setGeometry(right);
        }
        m_nextButton->setNormalTintColor(Qt::white);
        // Coming back from the result step, Previous is missing and Next still fills the bar; the
        // layout request posted by makeButton then splits the width between them.
        if (!m_previousButton) {
            setPreviousButton(makeButton(ButtonRole::Previous));
            m_previousButton->setGeometry(left);
        }
        m_nextButton->setText(View::buttonTitle(NVLocalized("Generic.Next")));
        break;
    case 1:
        if (!m_nextButton)
            setNextButton(makeButton(ButtonRole::Next));
        m_nextButton->setGeometry(right);
        m_nextButton->setNormalTintColor(Qt::white);
        setButtonImage(m_nextButton, QStringLiteral("icon-arrow-right"));
        if (!m_previousButton) {
            setPreviousButton(makeButton(ButtonRole::Previous));
            m_previousButton->setGeometry(left);
        }
        break;
    case 2:
        updateNextButton();
        break;
    default:
        break;
    }
}

void ZELStepButtonsView::nextButtonPressed()
{
    if (QWidget *superview = parentWidget())
        View::endEditing(superview);
    ZELStepButtonsViewOwner *owner = this->owner();
    if (!owner)
        return;
    // The owner may refuse or defer a step: setupStep reads its step again.
    switch (owner->currentStep()) {
    case 0:
        owner->setCurrentStep(1);
        setupStep();
        break;
    case 1:
        owner->setCurrentStep(2);
        setupStep();
        break;
    case 2:
        // Must come before setCurrentStep(0), since the flag applies to the next step change; the
        // other way round, the first step would open with the old items.
        owner->setShouldResetItems(true);
        owner->setCurrentStep(0);
        setupStep();
        break;
    default:
        break;
    }
}

void ZELStepButtonsView::previousButtonPressed()
{
    ZELStepButtonsViewOwner *owner = this->owner();
    if (!owner)
        return;
    // A non-null owner() means that m_parentVC is set as well, so the last branch can use it
    // unchecked. Step 2 goes to 1 and 1 to 0; from 0 the screen itself is popped and the bar is
    // not set up again.
    const qint64 step = owner->currentStep();
    if (step > 0) {
        owner->setCurrentStep(step - 1);
        setupStep();
    } else if (NavigationController *navigation = m_parentVC->navigationController()) {
        navigation->popViewController(true);
    }
}

void ZELStepButtonsView::updateNextButton()
{
    if (!m_nextButton)
        return;
    m_nextButton->setText(
        View::buttonTitle(m_resetStepsTitle.isNull() ? NVLocalized("Transfers.NewTransfer") : m_resetStepsTitle));
    // The change of size reaches eventFilter and posts a layout pass, which then insets Next by
    // the margin.
    m_nextButton->setGeometry(0, 0, width(), height());
    setButtonImage(m_nextButton, QString());
    if (!m_previousButton)
        return;
    // Previous leaves the bar at once, so that no later step finds it; what is left of it shrinks away after a
    // moment and goes.
    ZELUIButton *leaving = m_previousButton;
    m_previousButton = nullptr;
    leaving->removeEventFilter(this);
    // The button stays visible for about a second, and a click on it in that time must not step
    // back.
    leaving->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *shrink = new QSequentialAnimationGroup;
    shrink->addPause(ViewAnimation::milliseconds(springSeconds));
    shrink->addAnimation(ViewAnimation::property(
        leaving, "geometry", QRect(leaving->x(), leaving->y(), 0, leaving->height()), springSeconds));
    // The button is a child of the bar and may be destroyed with it before the animation ends,
    // hence the guarded pointer.
    ViewAnimation::run(shrink, [leaving = QPointer<ZELUIButton>(leaving)](bool) {
        if (leaving)
            leaving->deleteLater();
    });
    setNeedsLayout();
}

// With a bar of 375 by 60, buttons are 44 high; Previous spans 8 to 183 and Next 191 to 367, which
// leaves 8 at both sides and 8 between them. Alone, Next is 359 wide.
void ZELStepButtonsView::layoutSubviews()
{
    if (m_viewSeparator)
        m_viewSeparator->setGeometry(0, 0, width(), 1);
    if (!m_nextButton)
        return;
    const int buttonHeight = height() - 2 * stepButtonsViewMargin;
    // isHidden looks at the button's own flag, whereas isVisible would also be false while the bar
    // itself is not yet on screen, and Next would then take the full width.
    if (m_previousButton && !m_previousButton->isHidden()) {
        const int half = width() / 2;
        m_previousButton->setGeometry(stepButtonsViewMargin, stepButtonsViewMargin,
                                      half - stepButtonsViewMargin - stepButtonsViewMargin / 2, buttonHeight);
        m_nextButton->setGeometry(half + stepButtonsViewMargin / 2, stepButtonsViewMargin,
                                  width() - half - stepButtonsViewMargin - stepButtonsViewMargin / 2, buttonHeight);
    } else {
        m_nextButton->setGeometry(stepButtonsViewMargin, stepButtonsViewMargin, width() - 2 * stepButtonsViewMargin,
                                  buttonHeight);
    }
}

void ZELStepButtonsView::setNeedsLayout()
{
    // Posted layout requests to one receiver are merged into one.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void ZELStepButtonsView::awakeFromNib()
{
    setupStep();
}

bool ZELStepButtonsView::event(QEvent *event)
{
    // By now construction is complete, so the virtual awakeFromNib reaches an override, which a
    // call from the constructor would not. The flag is set first to keep a further Polish from
    // repeating the setup.
    if (event->type() == QEvent::Polish && !m_awake) {
        m_awake = true;
        awakeFromNib();
    } else if (event->type() == QEvent::LayoutRequest) {
        layoutSubviews();
        return true;
    }
    return QWidget::event(event);
}

bool ZELStepButtonsView::eventFilter(QObject *watched, QEvent *event)
{
    // Layout itself resizes the buttons and so asks for one more pass; that pass sets the same
    // frames, causes no resize, and the cycle ends.
    if (event->type() == QEvent::Resize && (watched == m_nextButton || watched == m_previousButton))
        setNeedsLayout();
    return QWidget::eventFilter(watched, event);
}

void ZELStepButtonsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}
