/*
 * Sets the application's names and brings up its first window. The names come first, because Qt
 * builds settings and app data locations from them; start then installs the secure store before
 * any screen exists.
 */
#include "app/shell/AppStartup.h"

#include "client/session/KeychainSecureStore.h"
#include "client/session/TokenManager.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"

#include <QGuiApplication>

void AppStartup::setApplicationNames()
{
    QCoreApplication::setOrganizationName(applicationName);
    QCoreApplication::setApplicationName(applicationName);
    QGuiApplication::setApplicationDisplayName(applicationName);
}

std::unique_ptr<Window> AppStartup::start(std::shared_ptr<SecureStore> secureStore)
{
    // The keychain's read runs a nested event loop: here, once, rather than inside the first screen.
    TokenManager::setSecureStore(secureStore ? std::move(secureStore) : std::make_shared<KeychainSecureStore>());

    auto window = std::make_unique<Window>();
    window->setWindowTitle(applicationName);
    // The root screen is in place before the window shows, so the first paint already has content.
    window->setRootViewController(new NavigationController(new ViewController));
    window->makeKeyAndVisible();
    return window;
}
