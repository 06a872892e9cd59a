#pragma once

class ViewController;
class ViewControllerAnimatedTransitioning;

// Supplies the animations of a presented screen's arrival and departure; null keeps the slide.
class ViewControllerTransitioningDelegate
{
public:
    virtual ~ViewControllerTransitioningDelegate() = default;

    virtual ViewControllerAnimatedTransitioning *animationControllerForPresentedController(ViewController *presented,
                                                                                           ViewController *presenting)
    {
        (void)presented;
        (void)presenting;
        return nullptr;
    }
    virtual ViewControllerAnimatedTransitioning *animationControllerForDismissedController(ViewController *dismissed)
    {
        (void)dismissed;
        return nullptr;
    }
};
