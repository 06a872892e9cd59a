/*
 * Keeps one shared Application in step with Qt's application state and turns each change into
 * calls on the delegate. Qt's signal passes through applicationStateChanged() and stateFor() to
 * setState(), which ignores a state that is already set.
 */
#include "platform/views/Application.h"

#include "platform/views/ApplicationDelegate.h"

#include <QGuiApplication>

namespace {

Application::State stateFor(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return Application::State::Active;
    case Qt::ApplicationInactive:
        return Application::State::Inactive;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        break;
    }
    return Application::State::Background;
}

} // namespace

Application::Application()
{
    // Without a QGuiApplication at the first sharedApplication() call, the state stays Active and
    // no signal is ever connected.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_state = stateFor(QGuiApplication::applicationState());
        connect(gui, &QGuiApplication::applicationStateChanged, this, &Application::applicationStateChanged);
    }
}

Application *Application::sharedApplication()
{
    static Application application;
    return &application;
}

void Application::applicationStateChanged(Qt::ApplicationState state)
{
    setState(stateFor(state));
}

void Application::setState(State state)
{
    const State old = m_state;
    if (state == old)
        return;
    // Stored before the delegate is called, so a delegate that asks for the state gets the new
    // one. Background to Active calls applicationWillEnterForeground, then
    // applicationDidBecomeActive.
    m_state = state;
    if (!m_delegate)
        return;
    if (old == State::Active)
        m_delegate->applicationWillResignActive();
    if (state == State::Background)
        m_delegate->applicationDidEnterBackground();
    if (old == State::Background)
        m_delegate->applicationWillEnterForeground();
    if (state == State::Active)
        m_delegate->applicationDidBecomeActive();
}
