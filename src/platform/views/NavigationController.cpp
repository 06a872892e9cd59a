/*
 * Holds a stack of screens in m_content, beside a bar, and moves between them. Push, pop and
 * replace each work out the list of screens that should remain and hand it to transition(), which
 * stores it, updates the bar, slides the old and new top and tidies up in one closure at the end.
 * m_stack holds guarded pointers, so the code reads it through viewControllers(), which leaves out
 * dead ones. m_running is the slide in progress, and a new transition first brings it to its end.
 * Hiding the bar is a separate animation that leaves the stack alone.
 */
#include "platform/views/NavigationController.h"

#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/ViewAnimation.h"

#include <QEvent>
#include <QKeyEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {
// How long a push or a pop takes, and how far the screen underneath moves along (a third of the width).
constexpr double pushSeconds = 0.35;
constexpr int underneathShare = 3;
} // namespace

NavigationController::NavigationController(ViewController *rootViewController, QWidget *parent)
    : ViewController(parent),
      m_bar(new NavigationBar(this)),
      m_content(new QWidget(this))
{
    connect(m_bar, &NavigationBar::backButtonClicked, this, [this] { popViewController(true); });
    // contentRect() depends on the bar's transparency, so a change of it means placing the content
    // again.
    connect(m_bar, &NavigationBar::transparentChanged, this, &NavigationController::layoutContent);
    // No layout manages the screens inside m_content; eventFilter() passes its resizes on to them.
    m_content->installEventFilter(this);
    if (rootViewController)
        setViewControllers({rootViewController}, false);
    else
        updateBar();
}

QList<ViewController *> NavigationController::viewControllers() const
{
    // A screen destroyed from elsewhere leaves a null entry in m_stack. Skipping it here means
    // that sizes and indexes count live screens.
    QList<ViewController *> result;
    for (const QPointer<ViewController> &controller : m_stack) {
        if (controller)
            result.append(controller);
    }
    return result;
}

ViewController *NavigationController::topViewController() const
{
    const QList<ViewController *> stack = viewControllers();
    return stack.isEmpty() ? nullptr : stack.last();
}

void NavigationController::pushViewController(ViewController *controller, bool animated, Completion completion)
{
    // A screen already in the stack moves to the top instead of appearing twice: pushing B on [A,
    // B, C] gives [A, C, B].
    QList<ViewController *> stack = viewControllers();
    stack.removeAll(controller);
    stack.append(controller);
    transition(stack, Direction::Forward, animated, std::move(completion));
}

ViewController *NavigationController::popViewController(bool animated, Completion completion)
{
    QList<ViewController *> stack = viewControllers();
    // The root cannot be popped. The completion still runs, at once, so a caller waiting for it is
    // not left hanging.
    if (stack.size() < 2) {
        if (completion)
            completion();
        return nullptr;
    }
    ViewController *popped = stack.takeLast();
    transition(stack, Direction::Backward, animated, std::move(completion));
    // Without animation the screen has already been scheduled for deletion, so the caller may use
    // it only until control returns to the event loop.
    return popped;
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated,
                                                                  Completion completion)
{
    QList<ViewController *> stack = viewControllers();
    const qsizetype index = stack.indexOf(controller);
    // An unknown screen, or one already on top, leaves nothing to take off.
    if (index < 0 || index == stack.size() - 1) {
        if (completion)
            completion();
        return {};
    }
    // With [A, B, C, D] and B as the target, index is 1: [C, D] is popped and [A, B] stays.
    const QList<ViewController *> popped = stack.mid(index + 1);
    transition(stack.mid(0, index + 1), Direction::Backward, animated, std::move(completion));
    return popped;
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated, Completion completion)
{
    const QList<ViewController *> stack = viewControllers();
    if (stack.isEmpty()) {
        if (completion)
            completion();
        return {};
    }
    return popToViewController(stack.first(), animated, std::move(completion));
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated,
                                              Completion completion)
{
    const QList<ViewController *> old = viewControllers();
    // A new top that was already in the stack looks like a return to it: [A, B, C] to [A, B]
    // slides as a pop, [A, B] to [A, D] as a push.
    const bool backward = !controllers.isEmpty() && old.contains(controllers.last());
    transition(controllers, backward ? Direction::Backward : Direction::Forward, animated, std::move(completion));
}

void NavigationController::finishRunningTransition()
{
    // Jumping to the end time makes Qt stop the animation and emit finished(), which a plain
    // stop() midway would not do.
    if (m_running)
        m_running->setCurrentTime(m_running->totalDuration());
}

void NavigationController::transition(const QList<ViewController *> &controllers, Direction direction, bool animated,
                                      Completion completion)
{
    // This comes before the old stack is read, because the end of a move runs a completion, which
    // may itself change the stack.
    finishRunningTransition();
    const QList<ViewController *> old = viewControllers();
    ViewController *oldTop = old.isEmpty() ? nullptr : old.last();
    ViewController *newTop = controllers.isEmpty() ? nullptr : controllers.last();

    m_stack.clear();
    for (ViewController *controller : controllers) {
        if (controller->parentViewController() != this) {
            addChildViewController(controller);
            controller->setParent(m_content);
            // An explicit hide() matters: Qt shows a child along with its parent unless the child
            // was hidden explicitly.
            controller->hide();
        }
        m_stack.append(controller);
    }
    // Screens that leave are noted now but deleted after the move, since the old top must stay
    // visible while it slides. Going from [A, B, C] to [A, D] notes B and C.
    QList<Ref> removed;
    for (ViewController *controller : old) {
        if (!controllers.contains(controller))
            removed.append(controller->ref());
    }
    updateBar();

    // Read once, so that the begin calls below and the end calls in finish agree even if the stack
    // leaves the screen during the move.
    const bool onScreen = isAppearing();
    const bool moving = oldTop != newTop;
    // With the same top nothing slides, but the rest still applies: [A, B] to [C, B] deletes A and
    // gives the bar a new back item.
    if (!moving)
        direction = Direction::None;
    if (newTop && moving) {
        // Sized before its view is loaded, so that the view is made at its final size. If the
        // stack's own view is not loaded yet, viewDidLoad() loads the top later.
        newTop->setGeometry(m_content->rect());
        if (isViewLoaded())
            newTop->loadViewIfNeeded();
        newTop->show();
        // On a pop the old top slides away above the new one; on a push the new one slides in
        // above the old.
        if (direction == Direction::Backward && oldTop)
            newTop->stackUnder(oldTop);
        else
            newTop->raise();
    }
    if (oldTop && moving)
        passFocus(oldTop, newTop);
    if (onScreen && moving) {
        if (oldTop)
            oldTop->beginAppearanceTransition(false, animated);
        if (newTop)
            newTop->beginAppearanceTransition(true, animated);
    }

    // The closure may run long after this method returns, so it holds refs it can test rather than
    // bare pointers.
    const Ref leaving = oldTop ? oldTop->ref() : Ref();
    const Ref arriving = newTop ? newTop->ref() : Ref();
    auto finish = [self = ref(), leaving, arriving, removed, onScreen, moving, completion] {
        if (moving && leaving)
            leaving->hide();
        if (onScreen && moving) {
            if (leaving)
                leaving->endAppearanceTransition();
            // While the stack itself is still coming on screen, its own arrival ends the new top's.
            if (arriving && self && self->hasAppeared())
                arriving->endAppearanceTransition();
        }
        // deleteLater() and not delete: the pop may have been started from an event handler of the
        // very screen being removed, and the pop methods still return these pointers.
        for (const Ref &controller : removed) {
            if (!controller)
                continue;
            controller->removeFromParentViewController();
            controller->hide();
            controller->deleteLater();
        }
        // Last, so that the completion finds the old screens hidden and detached.
        if (completion)
            completion();
    };

    const int width = m_content->width();
    // A slide needs two screens, so the first screen and an emptied stack change at once.
    if (!animated || direction == Direction::None || !oldTop || !newTop) {
        if (newTop)
            newTop->move(0, 0);
        finish();
        return;
    }
    const bool forward = direction == Direction::Forward;
    // At a width of 300, a push brings the new top from 300 to 0 while the old goes to -100; a pop
    // brings the new top from -100 while the old goes to 300.
    newTop->move(forward ? width : -width / underneathShare, 0);
    // Owned by the stack, so that a window closed during the move takes the running animation with it.
    auto *group = new QParallelAnimationGroup(this);
    group->addAnimation(ViewAnimation::property(newTop, "pos", QPoint(0, 0), pushSeconds));
    group->addAnimation(
        ViewAnimation::property(oldTop, "pos", QPoint(forward ? -width / underneathShare : width, 0), pushSeconds));
    m_running = ViewAnimation::run(group, [finish, leaving](bool) {
        if (leaving)
            leaving->move(0, 0);
        finish();
    });
}

void NavigationController::updateBar()
{
    const QList<ViewController *> stack = viewControllers();
    NavigationItem *top = stack.isEmpty() ? nullptr : stack.last()->navigationItem();
    NavigationItem *back = stack.size() < 2 ? nullptr : stack[stack.size() - 2]->navigationItem();
    m_bar->setItems(top, back);
}

void NavigationController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // A hidden stack has had no resize event yet: its content is laid out here, so that the top screen is made at
    // its size.
    layoutContent();
    // transition() loads no screen before the stack's own view is loaded, so the top set until
    // then is loaded here.
    if (ViewController *top = topViewController()) {
        top->setGeometry(m_content->rect());
        top->loadViewIfNeeded();
    }
}

QList<ViewController *> NavigationController::childViewControllersForAppearance() const
{
    ViewController *top = topViewController();
    return top ? QList<ViewController *>{top} : QList<ViewController *>{};
}

bool NavigationController::showsInFront(const ViewController *child) const
{
    // A child outside the stack (an alert shown over it) is in front of it.
    return child == topViewController() || !viewControllers().contains(const_cast<ViewController *>(child));
}

QRect NavigationController::contentRect(bool barHidden) const
{
    // At 300 by 500 a visible opaque bar leaves the content 300 by 456, starting at y 44.
    if (barHidden || m_bar->isTransparent())
        return rect();
    return rect().adjusted(0, NavigationBar::barHeight, 0, 0);
}

void NavigationController::resizeEvent(QResizeEvent *)
{
    layoutContent();
}

void NavigationController::layoutContent()
{
    m_bar->setGeometry(0, m_barHidden ? -NavigationBar::barHeight : 0, width(), NavigationBar::barHeight);
    // The two are siblings, and under a transparent bar the content covers the same area, so the
    // bar must be on top.
    m_bar->raise();
    m_content->setGeometry(contentRect(m_barHidden));
}

void NavigationController::keyPressEvent(QKeyEvent *event)
{
    const bool back = (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        || (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier);
    const QList<ViewController *> stack = viewControllers();
    // The stack size is tested before top is used below, so an empty stack never dereferences
    // null.
    const NavigationItem *top = stack.isEmpty() ? nullptr : stack.last()->navigationItem();
    // Only where the bar shows its back button: a screen that replaces it keeps the customer there.
    if (back && stack.size() > 1 && !m_barHidden && !top->hidesBackButton() && top->leftBarButtonItems().isEmpty()) {
        popViewController(true);
        return;
    }
    ViewController::keyPressEvent(event);
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        // Hidden screens are resized too. Only the size is set, since setting the position would
        // disturb a running slide.
        for (ViewController *controller : viewControllers())
            controller->resize(m_content->size());
    }
    return ViewController::eventFilter(watched, event);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (hidden == m_barHidden)
        return;
    // Set before the animation, so that a resize meanwhile lays out for the final state.
    m_barHidden = hidden;
    const QPoint barPosition(0, hidden ? -NavigationBar::barHeight : 0);
    const QRect content = contentRect(hidden);
    if (!hidden)
        m_bar->show();
    // Reads m_barHidden when it runs, not the value asked for here: if the bar was wanted back in
    // the meantime, the end of the earlier slide does not hide it.
    auto done = [alive = ref(), self = this](bool) {
        if (alive)
            self->m_bar->setVisible(!self->m_barHidden);
    };
    if (!animated) {
        m_bar->move(barPosition);
        m_content->setGeometry(content);
        done(true);
        return;
    }
    auto *group = new QParallelAnimationGroup;
    group->addAnimation(ViewAnimation::property(m_bar, "pos", barPosition, pushSeconds));
    group->addAnimation(ViewAnimation::property(m_content, "geometry", content, pushSeconds));
    ViewAnimation::run(group, done);
}
