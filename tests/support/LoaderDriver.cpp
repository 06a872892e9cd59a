/*
 * Answers questions about the loader of the key window by looking it up anew each time, and tests
 * clicks by position on the window, so that whatever lies on top counts.
 */
#include "support/LoaderDriver.h"

#include "app/base/ZELLoaderView.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"

#include <QTest>
#include <QToolButton>

ZELLoaderView *LoaderDriver::loader()
{
    Window *window = Window::keyWindow();
    return window ? qobject_cast<ZELLoaderView *>(View::viewWithTag(window, ZELLoaderView::tag)) : nullptr;
}

bool LoaderDriver::waitForLoaderOf(ViewController *screen)
{
    Window *window = Window::keyWindow();
    if (!window || !QTest::qWaitForWindowExposed(window))
        return false;
    return AppFixture::waitFor([screen] {
        // A loader owned by another screen does not end the wait, even while it is visible.
        ZELLoaderView *shown = loader();
        return screen->isVisible() && shown && shown->isVisible() && shown->owner() == screen;
    });
}

bool LoaderDriver::coversScreenAlone(const ViewController *screen)
{
    const ZELLoaderView *shown = loader();
    Window *window = Window::keyWindow();
    if (!shown || !window || !screen->isVisible())
        return false;
    const QRect area(screen->mapTo(window, QPoint(0, 0)), screen->size());
    // The rectangles must be equal: for a screen at (0, 44) of 320 by 400, a loader starting at
    // (0, 0) fails.
    return shown->isVisible() && shown->geometry() == area;
}

bool LoaderDriver::takesClicks(const QWidget *widget)
{
    QWidget *window = widget->window();
    const QWidget *found = window->childAt(widget->mapTo(window, widget->rect().center()));
    // childAt gives the innermost child at the point, so a label inside a button counts as the
    // button.
    return found && (found == widget || widget->isAncestorOf(found));
}

void LoaderDriver::clickOnWindow(const QWidget *widget)
{
    QWidget *window = widget->window();
    // Sent to the native window, the click is delivered by position; sent to the widget itself, it
    // would arrive even under a loader.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
}

QToolButton *LoaderDriver::leftBarButton(const ViewController *screen)
{
    NavigationController *stack = screen->navigationController();
    if (!stack)
        return nullptr;
    QToolButton *leftmost = nullptr;
    for (QToolButton *button : stack->navigationBar()->findChildren<QToolButton *>()) {
        if (button->isVisible() && (!leftmost || button->x() < leftmost->x()))
            leftmost = button;
    }
    return leftmost;
}
