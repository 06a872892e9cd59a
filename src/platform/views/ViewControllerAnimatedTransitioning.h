#pragma once

#include <functional>

class QWidget;
class ViewController;

// The animation of one presentation or dismissal, in place of the slide. The container is the window; from is
// the screen leaving (the presenter when presenting, the presented screen when dismissing), to the one coming.
// The arriving presented screen already fills the container, shown; the animator moves it as it likes and
// calls completion once, when it is over.
class ViewControllerAnimatedTransitioning
{
public:
    virtual ~ViewControllerAnimatedTransitioning() = default;

    virtual void animateTransition(QWidget *container, ViewController *from, ViewController *to,
                                   std::function<void()> completion) = 0;
};
