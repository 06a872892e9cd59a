#pragma once

#include "platform/views/StoryboardSegue.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class NavigationController;
class NavigationItem;
class RevealViewController;
class ViewControllerTransitioningDelegate;

// A screen: a widget that is its own view, with the platform's screen life cycle. viewDidLoad runs once,
// before the screen first appears; viewWillAppear, viewDidAppear, viewWillDisappear and viewDidDisappear run
// as containers (the window, a navigation controller, a presentation, the reveal container) put it on screen
// and take it off, in this order for each change: the leaving screen's will-disappear, the arriving screen's
// will-appear, then, when the change is over, the leaving screen's did-disappear and the arriving screen's
// did-appear. A screen has a navigation item, a parent screen (its container), a screen it presents
// modally, and segues by identifier.
class ViewController : public QWidget
{
    Q_OBJECT

public:
    using Completion = std::function<void()>;
    using SegueFactory = std::function<ViewController *()>;

    // A reference to a screen that turns null as soon as the screen's destructor starts. A QPointer lets go
    // only once the screen's widgets are gone, and a completion that runs while they are torn down (a move
    // stopped because the window closed) must not call into the half-destroyed screen.
    class Ref
    {
    public:
        Ref() = default;
        ViewController *get() const { return m_self ? *m_self : nullptr; }
        ViewController *operator->() const { return get(); }
        explicit operator bool() const { return get() != nullptr; }

    private:
        friend class ViewController;
        explicit Ref(std::shared_ptr<ViewController *> self) : m_self(std::move(self)) {}
        std::shared_ptr<ViewController *> m_self;
    };

    explicit ViewController(QWidget *parent = nullptr);
    ~ViewController() override;

    Ref ref() const { return Ref(m_self); }

    bool isViewLoaded() const { return m_viewLoaded; }
    void loadViewIfNeeded();

    // The title of the navigation item.
    QString title() const;
    void setTitle(const QString &title);
    NavigationItem *navigationItem() const { return m_navigationItem; }

    ViewController *parentViewController() const { return m_parent; }
    QList<ViewController *> childViewControllers() const;
    // Links the child (which first hears that it will move here); its view is the caller's to place.
    void addChildViewController(ViewController *child);
    // Unlinks the screen from its parent (which it then hears it has left).
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController *parent);
    virtual void didMoveToParentViewController(ViewController *parent);

    // The nearest navigation controller among the containers holding the screen.
    NavigationController *navigationController() const;
    // The reveal container holding the screen, or null outside one.
    RevealViewController *revealViewController() const;

    // Covers the window with the screen (sliding up when animated) over the outermost container of this one,
    // or over what it already presents; the window owns it until it is dismissed.
    void presentViewController(ViewController *controller, bool animated, Completion completion = {});
    // Dismisses what the screen (or its outermost container) presents, or else the screen itself when it
    // was presented; the dismissed screens are deleted. The completion runs even when there is nothing to dismiss.
    void dismissViewController(bool animated, Completion completion = {});
    ViewController *presentingViewController() const { return m_presenting; }
    // Supplies the animations of this screen's animated presentation and dismissal instead of the slide. Not
    // owned: it must outlive the presentation or be taken off.
    ViewControllerTransitioningDelegate *transitioningDelegate() const { return m_transitioningDelegate; }
    void setTransitioningDelegate(ViewControllerTransitioningDelegate *delegate) { m_transitioningDelegate = delegate; }
    ViewController *presentedViewController() const { return m_presented; }

    void registerSegue(const QString &identifier, StoryboardSegue::Kind kind, SegueFactory factory);
    // Makes the destination, lets prepareForSegue see it, then shows it. An unknown identifier does nothing.
    void performSegue(const QString &identifier, QObject *sender = nullptr);

    QWidget *viewWithTag(int tag);

    // For containers: the screen starts to come on screen (or to leave), and the change is over.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // One screen leaves and another arrives at once, in the platform's order; either may be null.
    static void swapAppearance(ViewController *leaving, ViewController *arriving);
    // Appeared, or on its way in.
    bool isAppearing() const;
    // Appeared, the change over.
    bool hasAppeared() const;
    // Neither a screen presented over it (or over a container holding it, or still leaving from over them) nor a
    // sibling its container shows in its place covers it, and it is not leaving itself: only such a screen takes the
    // keys.
    bool isInFront() const;
    // Whether the widget may take the keys: it lies in no screen, or its screen is in front.
    static bool takesKeys(const QWidget *widget);
    // The window's screen that no other covers: the last one presented over its root; null when it shows none, or
    // while a dismissed one still leaves from over it.
    static ViewController *frontScreen(const QWidget *window);
    // A screen leaving the front hands the keyboard's focus, if it holds it, to the one arriving.
    static void passFocus(const QWidget *leaving, QWidget *arriving);

Q_SIGNALS:
    // The screen has come on screen (after viewDidAppear).
    void didAppear();

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void prepareForSegue(StoryboardSegue &segue, QObject *sender);
    // The children that come on screen and leave it with this screen; all of them unless a container says.
    virtual QList<ViewController *> childViewControllersForAppearance() const;
    // Whether the container shows the child in front rather than keeping it behind another of its children.
    virtual bool showsInFront(const ViewController *child) const;

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    struct Segue
    {
        StoryboardSegue::Kind kind;
        SegueFactory factory;
    };

    ViewController *outermost();
    static void finishTransition(QWidget *moving, const QPoint &to, bool animated, Completion finish);

    std::shared_ptr<ViewController *> m_self;
    NavigationItem *m_navigationItem;
    bool m_viewLoaded = false;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_appearanceAnimated = false;
    QPointer<ViewController> m_parent;
    QList<QPointer<ViewController>> m_children;
    QPointer<ViewController> m_presenting;
    QPointer<ViewController> m_presented;
    // While a dismissal runs: the screen seen leaving from over this one, and on each dismissed screen, that it leaves.
    QPointer<ViewController> m_leavingOver;
    bool m_leaving = false;
    QHash<QString, Segue> m_segues;
    ViewControllerTransitioningDelegate *m_transitioningDelegate = nullptr;
};
