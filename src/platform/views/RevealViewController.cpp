/*
 * Slides a front screen aside to uncover a rear one, with every movement expressed as
 * m_frontOffset, whose setter lays out both screens and the shadow again. A drag writes the offset
 * directly; toggling, Escape and the end of a drag go through setFrontViewPosition, which can
 * animate it. m_position is the goal and changes as a slide starts, while m_toldPosition is the
 * last position the callback heard, so the two differ until the front screen arrives. Focus
 * follows m_position: into the front screen as it starts back, into the rear one only on arrival.
 */
#include "platform/views/RevealViewController.h"

#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewLayer.h"
#include "platform/views/WindowKeyboard.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QKeyEvent>

namespace {
constexpr double revealSeconds = 0.25;
constexpr qreal shadowWidth = 6.0;
} // namespace

RevealViewController::RevealViewController(ViewController *rearViewController, ViewController *frontViewController,
                                           QWidget *parent)
    : ViewController(parent),
      m_pan(new PanGestureRecognizer(
          [this](PanGestureRecognizer::State state, const QPointF &translation) { panned(state, translation); }, this)),
      m_shadow(new ViewLayer)
{
    m_shadow->setGradient({Qt::transparent, QColor(0, 0, 0, 90)}, {0.0, 1.0}, QPointF(0, 0.5), QPointF(1, 0.5));
    // The shadow must exist before the screens are set, because replace ends in layoutViews, which
    // uses it.
    m_shadow->addTo(this);
    setRearViewController(rearViewController);
    setFrontViewController(frontViewController);
}

void RevealViewController::replace(QPointer<ViewController> &slot, ViewController *controller)
{
    ViewController *old = slot;
    // Setting the same screen again must stop here, or it would be hidden and deleted below.
    if (old == controller)
        return;
    // Worked out before the slot changes; the rear screen counts as on screen only while the
    // position is Right.
    const bool onScreen = isAppearing() && (&slot == &m_front || m_position == FrontViewPosition::Right);
    slot = controller;
    if (controller) {
        addChildViewController(controller);
        controller->setParent(this);
        if (isViewLoaded())
            controller->loadViewIfNeeded();
        controller->show();
        controller->didMoveToParentViewController(this);
    }
    // The focus in the screen that goes passes to the one that comes, which then takes its own first focus; else
    // Qt would give it, as the old one hides, to the new one's first control, whatever that does.
    if (old && controller && old->isAncestorOf(QApplication::focusWidget()))
        controller->setFocus(Qt::OtherFocusReason);
    if (onScreen)
        ViewController::swapAppearance(old, controller);
    // Deletion waits for the event loop, as the call may come from the old screen's own code.
    if (old) {
        old->removeFromParentViewController();
        old->hide();
        old->deleteLater();
    }
    // Back to front: the rear screen, the shadow, the front screen.
    if (m_rear)
        m_rear->lower();
    if (m_front) {
        m_front->raise();
        m_shadow->stackUnder(m_front);
    }
    layoutViews();
}

void RevealViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // Screens set before this view was loaded were not loaded by replace, so they are loaded now.
    for (ViewController *controller : {m_rear.data(), m_front.data()}) {
        if (controller)
            controller->loadViewIfNeeded();
    }
}

void RevealViewController::setFrontViewController(ViewController *controller)
{
    replace(m_front, controller);
}

void RevealViewController::setRearViewController(ViewController *controller)
{
    replace(m_rear, controller);
}

void RevealViewController::setRearViewRevealWidth(qreal width)
{
    // Kept at 0 or more, which the bounds in panned rely on. An open front screen at rest follows
    // the new width, say from 260 to 300, at once.
    m_revealWidth = qMax<qreal>(0.0, width);
    if (m_position == FrontViewPosition::Right && !m_running)
        m_frontOffset = m_revealWidth;
    layoutViews();
}

void RevealViewController::setRearViewRevealDisplacement(qreal displacement)
{
    m_displacement = displacement;
    layoutViews();
}

void RevealViewController::setFrontOffset(qreal offset)
{
    m_frontOffset = offset;
    layoutViews();
}

void RevealViewController::toggle(bool animated)
{
    setFrontViewPosition(m_position == FrontViewPosition::Left ? FrontViewPosition::Right : FrontViewPosition::Left,
                         animated);
}

void RevealViewController::setFrontViewPosition(FrontViewPosition position, bool animated)
{
    // A slide under way jumps to its end, so the next starts from a settled offset; panned stops
    // it where it is instead.
    if (m_running)
        m_running->setCurrentTime(m_running->totalDuration());
    const bool revealing = position == FrontViewPosition::Right;
    // Compared before m_position changes below, so only a real move to Right records the focus.
    if (QWidget *focus = QApplication::focusWidget();
        revealing && m_position != position && m_front && m_front->isAncestorOf(focus))
        m_focusBefore = focus;
    m_position = position;
    // Back into the front screen at once, while the rear one still shows: its keys work as it slides back.
    if (!revealing)
        moveFocus();
    // Taken now, so that the end of the slide reaches this screen even if m_rear has been replaced
    // meanwhile.
    const Ref rear = m_rear ? m_rear->ref() : Ref();
    if (rear && isAppearing())
        rear->beginAppearanceTransition(revealing, animated);

    // Called directly without animation, else handed to the slide. The container may be gone by
    // then, so alive is tested before self is used, and again after moveFocus. A drag that starts
    // and settles at Left leaves m_toldPosition equal to m_position, so the callback is not
    // called.
    auto arrived = [alive = ref(), self = this, rear](bool finished) {
        if (rear)
            rear->endAppearanceTransition();
        if (alive && finished && self->m_position == FrontViewPosition::Right)
            self->moveFocus();
        if (!alive || !finished || self->m_toldPosition == self->m_position)
            return;
        self->m_toldPosition = self->m_position;
        if (self->m_callbackReceiver && self->m_callback)
            self->m_callback(self, self->m_position);
    };
    const qreal target = revealing ? m_revealWidth : 0.0;
    if (!animated) {
        setFrontOffset(target);
        arrived(true);
        return;
    }
    m_running = ViewAnimation::animate(this, "frontOffset", target, revealSeconds, arrived);
}

void RevealViewController::panned(PanGestureRecognizer::State state, const QPointF &translation)
{
    switch (state) {
    case PanGestureRecognizer::State::Began:
        if (m_running)
            m_running->stop();
        // Translations count from the press, so they are added to the offset held here: from 260,
        // a drag of -100 gives 160.
        m_panStartOffset = m_frontOffset;
        // The drag can uncover the rear screen before m_position changes at Ended, so its
        // appearance begins here.
        if (m_rear && isAppearing())
            m_rear->beginAppearanceTransition(true, true);
        break;
    case PanGestureRecognizer::State::Changed:
        setFrontOffset(qBound<qreal>(0.0, m_panStartOffset + translation.x(), m_revealWidth));
        break;
    case PanGestureRecognizer::State::Ended:
        // With a width of 260, an offset of 160 settles at Right; exactly 130 goes to Left.
        setFrontViewPosition(m_frontOffset > m_revealWidth / 2 ? FrontViewPosition::Right : FrontViewPosition::Left,
                             true);
        break;
    }
}

void RevealViewController::setPositionCallback(QObject *receiver, PositionCallback callback)
{
    m_callbackReceiver = receiver;
    m_callback = std::move(callback);
}

void RevealViewController::moveFocus()
{
    QWidget *focus = QApplication::focusWidget();
    const bool revealed = m_position == FrontViewPosition::Right;
    QWidget *to = revealed ? m_rear.data() : m_front.data();
    QWidget *from = revealed ? m_front.data() : m_rear.data();
    // An alert or a screen presented over the container keeps it.
    if (!to || (focus && (to->isAncestorOf(focus) || !isAncestorOf(focus))))
        return;
    const bool inFrom = !focus || (from && from->isAncestorOf(focus));
    if (revealed) {
        if (inFrom)
            WindowKeyboard::focusFirstOf(to);
        return;
    }
    // The remembered control counts only if it still exists and sits in the present front screen,
    // which may have been replaced while the rear one showed.
    if (m_focusBefore && m_front->isAncestorOf(m_focusBefore))
        WindowKeyboard::focusBack(window(), m_focusBefore, Qt::OtherFocusReason);
    else if (!inFrom)
        return;
    // The menu hides as it slides away, and Qt would pass a focus left in it to any control of the front.
    if (!m_front->isAncestorOf(QApplication::focusWidget()))
        WindowKeyboard::focusFirstOf(m_front);
}

// The front screen stops being in front as soon as m_position turns Right, before the slide ends.
bool RevealViewController::showsInFront(const ViewController *child) const
{
    return child != m_front || m_position == FrontViewPosition::Left;
}

void RevealViewController::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && m_position == FrontViewPosition::Right) {
        setFrontViewPosition(FrontViewPosition::Left, true);
        return;
    }
    ViewController::keyPressEvent(event);
}

QList<ViewController *> RevealViewController::childViewControllersForAppearance() const
{
    QList<ViewController *> result;
    if (m_front)
        result.append(m_front);
    if (m_rear && m_position == FrontViewPosition::Right)
        result.append(m_rear);
    return result;
}

void RevealViewController::resizeEvent(QResizeEvent *)
{
    layoutViews();
}

void RevealViewController::layoutViews()
{
    m_shadow->setFrame(QRectF(m_frontOffset - shadowWidth, 0, shadowWidth, height()));
    m_shadow->setVisible(m_frontOffset > 0);
    if (m_front)
        m_front->setGeometry(rect().translated(qRound(m_frontOffset), 0));
    if (m_rear) {
        // The share revealed places the rear screen: offset 130 of 260 gives 0.5, so a
        // displacement of 40 puts it at x -20. A width of 0 counts as fully shown, which avoids
        // dividing by zero.
        const qreal shown = m_revealWidth > 0 ? qBound<qreal>(0.0, m_frontOffset / m_revealWidth, 1.0) : 1.0;
        m_rear->setGeometry(rect().translated(-qRound(m_displacement * (1.0 - shown)), 0));
        m_rear->setVisible(m_frontOffset > 0);
    }
}
