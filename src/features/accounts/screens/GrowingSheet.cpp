/*
 * Hands the same transition object to both animations of a sheet, so the rectangle set when
 * presenting also serves for shrinking back on dismissal.
 */
#include "features/accounts/screens/GrowingSheet.h"

#include "platform/views/ViewController.h"

GrowingSheet::GrowingSheet() : m_transition(0.3) {}

QRect GrowingSheet::rowRect(const QWidget *cell)
{
    return QRect(cell->mapTo(cell->window(), QPoint(0, 0)), cell->size());
}

void GrowingSheet::present(ViewController *list, ViewController *sheet, const QRect &rect)
{
    // Rectangle and delegate are set before presenting, so the opening animation already starts
    // from the tapped row.
    m_transition.setOriginFrame(rect);
    sheet->setTransitioningDelegate(this);
    list->presentViewController(sheet, true);
}

ViewControllerAnimatedTransitioning *GrowingSheet::animationControllerForPresentedController(ViewController *,
                                                                                             ViewController *)
{
    m_transition.setPresenting(true);
    return &m_transition;
}

ViewControllerAnimatedTransitioning *GrowingSheet::animationControllerForDismissedController(ViewController *)
{
    m_transition.setPresenting(false);
    return &m_transition;
}
