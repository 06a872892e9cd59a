#pragma once

#include <QString>
#include <memory>

class AppDelegate;
class SecureStore;
class SessionClock;
class Window;

// How the app starts, shared by main, the app's tests and the cold-start benchmark.
namespace AppStartup {

inline const QString applicationName = QStringLiteral("Norvik");
// The exit status after a refused configuration (EX_CONFIG).
constexpr int configurationExitStatus = 78;

// Names the organisation and the application ("Norvik", also shown as the display name) and its version;
// before anything reads the settings, since the device token store, the vendor identifier and the
// configuration read them.
void setApplicationNames();

// The first time: Qt's own texts in Portuguese, the application delegate's launch (bar tint, crash reporter),
// the app's screens in the screen factory and the challenge screen factory, and the app session's hooks on the
// calls' entry (the sessions' seconds, the codes that end a session, a change whose outcome is unknown). Then, with a
// server configuration that lets calls go, the secure store (the platform's keychain when none is given) is
// installed (the login screen chooses between itself and the PIN screen from the settings, and the store's answer
// corrects the choice), the sessions' countdowns beat on the clock given (once a second when none is), and the
// key window shows the login stack. Otherwise the window says why and nothing is sent; its OK
// quits the application with configurationExitStatus. The caller owns the window.
std::unique_ptr<Window> start(std::shared_ptr<SecureStore> secureStore = nullptr,
                              std::shared_ptr<SessionClock> sessionClock = nullptr);

// The application delegate that start() installed.
AppDelegate *appDelegate();

} // namespace AppStartup
