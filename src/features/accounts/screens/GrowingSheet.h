#pragma once

#include "app/shared/GrowFromRectViewTransition.h"
#include "platform/views/ViewControllerTransitioningDelegate.h"

#include <QRect>

class QWidget;
class ViewController;

// How the movement lists present a detail sheet: growing out of the tapped part of a row in 0.3 seconds, and
// shrinking back into it. The list keeps one for as long as it lives.
class GrowingSheet : public ViewControllerTransitioningDelegate
{
public:
    GrowingSheet();

    // A row's rectangle in window coordinates.
    static QRect rowRect(const QWidget *cell);

    // Presents the sheet over the list, growing out of the rectangle (in window coordinates).
    void present(ViewController *list, ViewController *sheet, const QRect &rect);

    const GrowFromRectViewTransition &transition() const { return m_transition; }

    ViewControllerAnimatedTransitioning *animationControllerForPresentedController(ViewController *presented,
                                                                                   ViewController *presenting) override;
    ViewControllerAnimatedTransitioning *animationControllerForDismissedController(ViewController *dismissed) override;

private:
    GrowFromRectViewTransition m_transition;
};
