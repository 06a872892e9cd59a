#pragma once

#include <QString>
#include <memory>

class SecureStore;
class Window;

// How the app starts, shared by main, the app's tests and the cold-start benchmark.
namespace AppStartup {

inline const QString applicationName = QStringLiteral("Norvik");

// Names the organisation and the application ("Norvik", also shown as the display name); before anything
// reads the settings, since the device token store, the vendor identifier and the configuration read them.
void setApplicationNames();

// Installs the secure store (the platform's keychain when none is given) and reads it once, then shows the
// key window with the root screen. The caller owns the window.
std::unique_ptr<Window> start(std::shared_ptr<SecureStore> secureStore = nullptr);

} // namespace AppStartup
