#pragma once

#include <QObject>

class ApplicationDelegate;

// The application's state as the mobile platform has it (active, inactive, background), fed from
// QGuiApplication::applicationStateChanged (hidden and suspended count as the background), and the four
// events that a change of state sends to the delegate, one by one and in the platform's order: leaving the
// active state resigns active first, reaching the background enters it, leaving the background enters the
// foreground first, and reaching the active state becomes active last.
class Application : public QObject
{
    Q_OBJECT

public:
    enum class State { Active, Inactive, Background };

    static Application *sharedApplication();

    ApplicationDelegate *delegate() const { return m_delegate; }
    // Not owned; it must outlive the application or be cleared.
    void setDelegate(ApplicationDelegate *delegate) { m_delegate = delegate; }

    State state() const { return m_state; }
    // Also how tests move the application between states.
    void applicationStateChanged(Qt::ApplicationState state);
    void setState(State state);

private:
    Application();

    ApplicationDelegate *m_delegate = nullptr;
    State m_state = State::Active;
};
