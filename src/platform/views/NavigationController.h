#pragma once

#include "platform/views/ViewController.h"

#include <QList>
#include <QPointer>

class NavigationBar;
class QAbstractAnimation;

// A stack of screens under a navigation bar. A push slides the new screen in from the right; a pop slides
// the top one out to the right. The stack owns its screens: one that leaves it is deleted when the move is
// over. Each operation runs its completion once the move is over; one that starts while another is still
// moving first brings that one to its end. A screen pushed while the stack itself still comes on screen has
// appeared only once the stack has. Escape and Alt+Left go back as the bar's back button does, where it shows one.
class NavigationController : public ViewController
{
    Q_OBJECT

public:
    explicit NavigationController(ViewController *rootViewController = nullptr, QWidget *parent = nullptr);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
    NavigationBar *navigationBar() const { return m_bar; }

    void pushViewController(ViewController *controller, bool animated, Completion completion = {});
    // Answers the screen taken off (deleted later), or null when only the root is left.
    ViewController *popViewController(bool animated, Completion completion = {});
    // Answers the screens taken off (deleted later).
    QList<ViewController *> popToViewController(ViewController *controller, bool animated, Completion completion = {});
    QList<ViewController *> popToRootViewController(bool animated, Completion completion = {});
    // Replaces the stack; screens that stay keep their state, the others are deleted.
    void setViewControllers(const QList<ViewController *> &controllers, bool animated, Completion completion = {});

    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);

protected:
    // The top screen's view is made once the stack's is, inside it: made before the stack has its place, every
    // widget of it would be styled again when the stack is placed.
    void viewDidLoad() override;
    QList<ViewController *> childViewControllersForAppearance() const override;
    bool showsInFront(const ViewController *child) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Direction { Forward, Backward, None };

    void transition(const QList<ViewController *> &controllers, Direction direction, bool animated,
                    Completion completion);
    void finishRunningTransition();
    void updateBar();
    void layoutContent();
    QRect contentRect(bool barHidden) const;

    NavigationBar *m_bar;
    QWidget *m_content;
    QList<QPointer<ViewController>> m_stack;
    QPointer<QAbstractAnimation> m_running;
    bool m_barHidden = false;
};
