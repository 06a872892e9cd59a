/*
 * Looks up the expiry alert and its cover by object name among the key window's direct children,
 * giving null without such a window.
 */
#include "support/ExpiryDriver.h"

#include "app/session/ExpiryAlert.h"
#include "platform/views/AlertView.h"
#include "platform/views/Window.h"

namespace {

template <class Widget>
Widget *onKeyWindow(const QString &name)
{
    Window *window = Window::keyWindow();
    return window ? window->findChild<Widget *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

AlertView *ExpiryDriver::alert()
{
    AlertView *alert = onKeyWindow<AlertView>(ExpiryAlert::alertName);
    // A hidden alert counts as none, while cover() does not look at visibility.
    return alert && alert->isVisible() ? alert : nullptr;
}

QWidget *ExpiryDriver::cover()
{
    return onKeyWindow<QWidget>(ExpiryAlert::coverName);
}
