/*
 * Shows one root controller that fills a fixed-size widget, and passes it appearance transitions
 * when the window is shown, hidden or given another root. The key window is a single guarded
 * pointer, set by makeKeyAndVisible and null again once that window is destroyed.
 */
#include "platform/views/Window.h"

#include "platform/views/KeyboardObserver.h"
#include "platform/views/ViewController.h"

#include <QShowEvent>

namespace {
QPointer<Window> currentKeyWindow;
}

Window::Window(QWidget *parent) : QWidget(parent)
{
    setFixedSize(phoneWidth, phoneHeight);
    KeyboardObserver::shared();
}

Window::~Window() = default;

Window *Window::keyWindow()
{
    return currentKeyWindow;
}

void Window::makeKeyAndVisible()
{
    currentKeyWindow = this;
    show();
}

ViewController *Window::rootViewController() const
{
    return m_root;
}

void Window::setRootViewController(ViewController *controller)
{
    if (controller == m_root)
        return;
    ViewController *old = m_root;
    m_root = controller;
    // A hidden window skips the appearance swap; showEvent tells the new root when the window
    // appears.
    const bool onScreen = isVisible();
    if (controller) {
        controller->setParent(this);
        controller->setGeometry(rect());
        controller->loadViewIfNeeded();
        controller->show();
        controller->lower();
    }
    if (onScreen)
        ViewController::swapAppearance(old, controller);
    if (old) {
        old->hide();
        // Deletion waits for the event loop, so a call still running in the old controller can
        // finish.
        old->deleteLater();
    }
}

// A window minimised and restored by the desktop stays on screen for the app.
void Window::showEvent(QShowEvent *event)
{
    if (m_root && !event->spontaneous()) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

void Window::hideEvent(QHideEvent *event)
{
    if (m_root && !event->spontaneous()) {
        m_root->beginAppearanceTransition(false, false);
        m_root->endAppearanceTransition();
    }
}
