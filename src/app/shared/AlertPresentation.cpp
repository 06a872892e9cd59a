/*
 * Puts a dialog on show in one of two ways and takes it away by the matching one. A screen as
 * parent makes it a child controller moved by the screens' transition; otherwise it becomes a
 * plain child widget that fades. dismiss() needs no record of the choice, as the dialog's parent
 * controller tells it.
 */
#include "app/shared/AlertPresentation.h"

#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewController.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/Window.h"
#include "platform/views/WindowKeyboard.h"
#include "platform/views/WindowOverlays.h"
#include "ui/views/Animation.h"

#include <QPointer>
#include <QPropertyAnimation>

namespace {

constexpr double alertFadeSeconds = 0.3;

void fadeAlert(QWidget *view, qreal to, ViewAnimation::Completion completion = {})
{
    ViewAnimation::run(ViewAnimation::property(ViewEffect::of(view), "opacity", to, alertFadeSeconds),
                       std::move(completion));
}

} // namespace

void AlertPresentation::present(ViewController *dialog, QWidget *parent)
{
    if (auto *screen = qobject_cast<ViewController *>(parent)) {
        View::endEditing(screen);
        ViewController *container = screen->navigationController();
        if (!container)
            container = screen;
        Animation::childViewTransitionIn(container, container, nullptr, dialog, true);
        WindowKeyboard::hold(dialog);
        return;
    }
    QWidget *host = parent ? parent : Window::keyWindow();
    // With neither a parent nor a key window nothing is shown, and the keyboard is not held.
    if (!host)
        return;
    View::endEditing(host);
    dialog->setParent(host);
    dialog->setGeometry(host->rect());
    dialog->show();
    if (!parent)
        WindowOverlays::add(dialog);
    else
        dialog->raise();
    WindowKeyboard::hold(dialog);
    // The fade runs from the current opacity, so the dialog has to start out transparent.
    ViewEffect::setAlpha(dialog, 0.0);
    fadeAlert(dialog, 1.0);
}

void AlertPresentation::dismiss(ViewController *dialog, bool animated, const std::function<void()> &finished)
{
    // Released before the ways part, so the keyboard is free as soon as the dialog starts to
    // leave.
    WindowKeyboard::release(dialog);
    if (ViewController *container = dialog->parentViewController()) {
        Animation::childViewTransitionIn(container, container, dialog, nullptr, animated, finished);
        return;
    }
    if (!animated) {
        View::removeFromSuperview(dialog);
        finished();
        return;
    }
    // The dialog may be destroyed while it fades; finished still runs then, so whoever waits for
    // it is not left hanging.
    const QPointer<ViewController> shown(dialog);
    fadeAlert(dialog, 0.0, [shown, finished](bool) {
        if (shown)
            View::removeFromSuperview(shown);
        finished();
    });
}
