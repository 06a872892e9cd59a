/*
 * Keeps two kinds of links between screens, parent to child and presenter to presented, and runs
 * the appearance life cycle along them. Presenting and dismissing follow one path: the links
 * change first, then the focus moves, both screens begin their appearance change, and a finish
 * callback goes to the delegate's animator or to the slide. That callback ends the change, so a
 * begin without its end leaves a screen half way. Questions about focus and keys are answered from
 * the same links, plus two marks that stand while a dismissal runs.
 */
#include "platform/views/ViewController.h"

#include "platform/LogCategories.h"
#include "platform/views/FocusRing.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/RevealViewController.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewControllerAnimatedTransitioning.h"
#include "platform/views/ViewControllerTransitioningDelegate.h"
#include "platform/views/WindowKeyboard.h"
#include "platform/views/WindowOverlays.h"

#include <QApplication>

#include <QPropertyAnimation>

namespace {
// How long a modal screen takes to slide up or down.
constexpr double presentationSeconds = 0.35;
} // namespace

// m_self is a shared cell holding this screen's address. A Ref copies the shared pointer, not the
// address, so one write in the destructor turns all of them null, and the cell lives on for as
// long as some Ref holds it.
ViewController::ViewController(QWidget *parent)
    : QWidget(parent),
      m_self(std::make_shared<ViewController *>(this)),
      m_navigationItem(new NavigationItem(this))
{
    View::setBackgroundColor(this, Qt::white);
    WindowKeyboard::install();
    FocusRing::install();
}

ViewController::~ViewController()
{
    *m_self = nullptr;
    // The children may outlive this part of the destruction (they go with the widget).
    for (const QPointer<ViewController> &child : std::as_const(m_children)) {
        if (child)
            child->m_parent = nullptr;
    }
    if (m_presented)
        m_presented->m_presenting = nullptr;
    if (m_parent)
        m_parent->m_children.removeAll(this);
    // The presenter may have gone on to present another screen, so its link is cleared only while
    // it still points here.
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
}

void ViewController::loadViewIfNeeded()
{
    if (m_viewLoaded)
        return;
    // Set before the hook runs, so that a viewDidLoad which leads back here does not load a second
    // time.
    m_viewLoaded = true;
    viewDidLoad();
}

QString ViewController::title() const
{
    return m_navigationItem->title();
}

void ViewController::setTitle(const QString &title)
{
    m_navigationItem->setTitle(title);
}

QList<ViewController *> ViewController::childViewControllers() const
{
    // Builds a fresh list without the children already deleted, so the appearance loops walk a
    // copy and a hook that adds or removes a child does not disturb them.
    QList<ViewController *> result;
    for (const QPointer<ViewController> &child : m_children) {
        if (child)
            result.append(child);
    }
    return result;
}

void ViewController::addChildViewController(ViewController *child)
{
    if (child->m_parent == this)
        return;
    // A screen has one parent at a time. Moving it from another container first tells it, through
    // the did-move hook with null, that it left, and only then that it will move here.
    if (child->m_parent)
        child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->m_parent = this;
    m_children.append(child);
}

void ViewController::removeFromParentViewController()
{
    if (!m_parent)
        return;
    m_parent->m_children.removeAll(this);
    m_parent = nullptr;
    // Called after both links are cut, so the hook already sees a screen without a parent.
    didMoveToParentViewController(nullptr);
}

void ViewController::willMoveToParentViewController(ViewController *) {}

void ViewController::didMoveToParentViewController(ViewController *) {}

NavigationController *ViewController::navigationController() const
{
    // Starts at the parent, so a navigation controller asked for its own gets the one around it,
    // not itself. The search for the reveal container below starts at the screen and can return
    // it.
    for (ViewController *parent = m_parent; parent; parent = parent->m_parent) {
        if (auto *navigation = qobject_cast<NavigationController *>(parent))
            return navigation;
    }
    return nullptr;
}

RevealViewController *ViewController::revealViewController() const
{
    for (const ViewController *controller = this; controller; controller = controller->m_parent) {
        if (auto *reveal = qobject_cast<const RevealViewController *>(controller))
            return const_cast<RevealViewController *>(reveal);
    }
    return nullptr;
}

// Climbs parent links only, not presentations: a modal screen without a parent is its own
// outermost one.
ViewController *ViewController::outermost()
{
    ViewController *controller = this;
    while (controller->m_parent)
        controller = controller->m_parent;
    return controller;
}

void ViewController::finishTransition(QWidget *moving, const QPoint &to, bool animated, Completion finish)
{
    if (!animated) {
        moving->move(to);
        finish();
        return;
    }
    // The finished flag is ignored: a slide stopped early must still end the appearance changes,
    // and after a dismissal delete the screens. Without animation the callback has run before this
    // method returns.
    ViewAnimation::run(ViewAnimation::property(moving, "pos", to, presentationSeconds), [finish](bool) { finish(); });
}

void ViewController::presentViewController(ViewController *controller, bool animated, Completion completion)
{
    ViewController *presenter = outermost();
    // Presentations stack in one line. If A already presents B, a call on A to present C makes B
    // the presenter, giving A, B, C.
    while (presenter->m_presented)
        presenter = presenter->m_presented;
    QWidget *host = presenter->window();
    controller->m_presenting = presenter;
    presenter->m_presented = controller;
    ViewControllerAnimatedTransitioning *animator = animated && controller->m_transitioningDelegate
        ? controller->m_transitioningDelegate->animationControllerForPresentedController(controller, presenter)
        : nullptr;
    controller->setParent(host);
    // The slide starts one window height down: in a window of 400 by 800 the screen begins at (0,
    // 800) and moves to (0, 0). With an animator, or without animation, it fills the window from
    // the start.
    controller->setGeometry(animated && !animator ? host->rect().translated(0, host->height()) : host->rect());
    controller->loadViewIfNeeded();
    // Needed even for a screen that was visible before, because setParent hides a widget.
    controller->show();
    controller->raise();
    WindowOverlays::raise(host);
    passFocus(presenter, controller);

    presenter->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    // Holds Refs because either screen may be destroyed before the move ends. The half that is
    // gone is skipped, and the completion runs regardless.
    auto finish = [from = presenter->ref(), to = controller->ref(), completion] {
        if (from)
            from->endAppearanceTransition();
        if (to)
            to->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (animator)
        animator->animateTransition(host, presenter, controller, finish);
    else
        finishTransition(controller, QPoint(0, 0), animated, finish);
}

void ViewController::dismissViewController(bool animated, Completion completion)
{
    ViewController *root = outermost();
    // A screen that presents something is the base and stays; otherwise the base is the one
    // presenting this screen. With A presenting B and B presenting C, a call on A removes B and C,
    // while a call on B or on C removes only C.
    ViewController *base = root->m_presented ? root : root->m_presenting.data();
    if (!base) {
        if (completion)
            completion();
        return;
    }
    QList<Ref> chain;
    for (ViewController *presented = base->m_presented; presented; presented = presented->m_presented)
        chain.append(presented->ref());
    // All links are cut before any hook runs, so a hook or completion that presents again starts
    // from the base and not from a screen on its way out.
    for (const Ref &presented : chain) {
        presented->m_presenting = nullptr;
        presented->m_presented = nullptr;
    }
    base->m_presented = nullptr;
    // Only the top one is seen leaving; the ones between go at once.
    ViewController *top = chain.last().get();
    // The focus may lie in any screen of the chain. Once one call has handed it to the base, the
    // later calls find it outside their screen and do nothing.
    for (const Ref &presented : chain)
        passFocus(presented.get(), base);
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        chain[i]->hide();
    // Until the top one has gone, neither it nor what it uncovers takes keys: the customer sees neither in front.
    for (const Ref &presented : chain)
        presented->m_leaving = true;
    base->m_leavingOver = top;

    // Only the top screen and the base change appearance. Those between began to disappear when
    // the next one was presented over them.
    top->beginAppearanceTransition(false, animated);
    base->beginAppearanceTransition(true, animated);
    ViewControllerAnimatedTransitioning *animator = animated && top->m_transitioningDelegate
        ? top->m_transitioningDelegate->animationControllerForDismissedController(top)
        : nullptr;
    auto finish = [chain, revealed = base->ref(), completion] {
        ViewController *leaving = chain.last().get();
        if (leaving)
            leaving->endAppearanceTransition();
        // The base may have presented and dismissed another screen in the meantime. Its mark then
        // names that newer screen and must stay until the newer dismissal ends.
        if (revealed && revealed->m_leavingOver == leaving)
            revealed->m_leavingOver = nullptr;
        if (revealed)
            revealed->endAppearanceTransition();
        // Deletion waits for the event loop, since an unanimated dismissal reaches this point
        // while the screen that asked for it may still be running its own code.
        for (const Ref &presented : chain) {
            if (presented) {
                presented->hide();
                presented->deleteLater();
            }
        }
        if (completion)
            completion();
    };
    if (animator) {
        animator->animateTransition(top->parentWidget(), top, base, finish);
        return;
    }
    const QPoint offscreen(0, top->parentWidget() ? top->parentWidget()->height() : top->height());
    finishTransition(top, offscreen, animated, finish);
}

void ViewController::registerSegue(const QString &identifier, StoryboardSegue::Kind kind, SegueFactory factory)
{
    // Registering an identifier again replaces its earlier segue.
    m_segues.insert(identifier, Segue{kind, std::move(factory)});
}

void ViewController::performSegue(const QString &identifier, QObject *sender)
{
    const auto found = m_segues.constFind(identifier);
    if (found == m_segues.constEnd()) {
        qCWarning(lcViews, "ViewController: no segue named \"%s\"", qPrintable(identifier));
        return;
    }
    ViewController *destination = found->factory();
    if (!destination)
        return;
    StoryboardSegue segue(identifier, this, destination);
    // Runs before the destination is pushed or presented, so what it sets is in place when those
    // steps load the view.
    prepareForSegue(segue, sender);
    NavigationController *navigation = navigationController();
    // A Show segue needs a navigation controller around this screen; without one it is presented
    // modally, like the other kinds.
    if (found->kind == StoryboardSegue::Kind::Show && navigation)
        navigation->pushViewController(destination, true);
    else
        presentViewController(destination, true);
}

void ViewController::prepareForSegue(StoryboardSegue &, QObject *) {}

QWidget *ViewController::viewWithTag(int tag)
{
    return View::viewWithTag(this, tag);
}

QList<ViewController *> ViewController::childViewControllersForAppearance() const
{
    return childViewControllers();
}

bool ViewController::isAppearing() const
{
    return m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared;
}

bool ViewController::showsInFront(const ViewController *) const
{
    return true;
}

bool ViewController::hasAppeared() const
{
    return m_appearance == Appearance::Appeared;
}

bool ViewController::isInFront() const
{
    // The climb to the top is needed because presentations hang on the outermost container: a
    // screen inside a navigation controller has no m_presented of its own when a modal screen
    // covers it.
    for (const ViewController *screen = this; screen; screen = screen->m_parent) {
        if (screen->m_presented || screen->m_leavingOver || screen->m_leaving
            || (screen->m_parent && !screen->m_parent->showsInFront(screen)))
            return false;
    }
    return true;
}

bool ViewController::takesKeys(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const auto *screen = qobject_cast<const ViewController *>(widget))
            return screen->isInFront();
    }
    return true;
}

ViewController *ViewController::frontScreen(const QWidget *window)
{
    QList<ViewController *> screens = window->findChildren<ViewController *>(Qt::FindDirectChildrenOnly);
    // The window may itself be the root screen. It lies behind its children, so it goes first in
    // the back-to-front list.
    if (auto *self = qobject_cast<ViewController *>(const_cast<QWidget *>(window)))
        screens.prepend(self);
    // Children are listed back to front: the last one shown and uncovered is on top.
    for (auto it = screens.crbegin(); it != screens.crend(); ++it) {
        // Contained screens are skipped, as their container answers for them. Screens on their way
        // out are skipped too, so the search reaches the base below, whose m_leavingOver then
        // gives null.
        if ((*it)->isVisible() && !(*it)->m_parent && !(*it)->m_presented && !(*it)->m_leaving)
            return (*it)->m_leavingOver ? nullptr : *it;
    }
    return nullptr;
}

void ViewController::passFocus(const QWidget *leaving, QWidget *arriving)
{
    const QWidget *focus = QApplication::focusWidget();
    // Focus held outside the leaving screen stays where it is.
    if (arriving && focus && (focus == leaving || leaving->isAncestorOf(focus)))
        arriving->setFocus(Qt::OtherFocusReason);
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // Ignores a request for the direction already taken, and leaves the children alone too. A
    // screen still appearing can be turned round: it goes straight to disappearing and never gets
    // its viewDidAppear.
    if (appearing == isAppearing())
        return;
    // Kept for endAppearanceTransition, which has no such argument but passes it to the did hooks.
    m_appearanceAnimated = animated;
    if (appearing) {
        loadViewIfNeeded();
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    // Asked for after this screen's own hook, so children the hook adds take part.
    for (ViewController *child : childViewControllersForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::swapAppearance(ViewController *leaving, ViewController *arriving)
{
    if (leaving)
        leaving->beginAppearanceTransition(false, false);
    if (arriving)
        arriving->beginAppearanceTransition(true, false);
    if (leaving)
        leaving->endAppearanceTransition();
    if (arriving)
        arriving->endAppearanceTransition();
}

void ViewController::endAppearanceTransition()
{
    if (m_appearance == Appearance::Appearing) {
        // The state changes before the hook, so hasAppeared() is already true inside
        // viewDidAppear. The children follow later and are still appearing when didAppear is
        // emitted.
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_appearanceAnimated);
        Q_EMIT didAppear();
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        // At rest there is no change to end, so an extra call runs no hook here or in the
        // children.
        return;
    }
    for (ViewController *child : childViewControllersForAppearance())
        child->endAppearanceTransition();
}
