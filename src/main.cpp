#include "app/AppStartup.h"
#include "app/login/InsertPinViewController.h"
#include "app/shell/FirstFrame.h"
#include "app/shell/ReadyProbe.h"
#include "client/session/KeychainSecureStore.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "features/RegisterFeatures.h"
#include "platform/views/NavigationController.h"
#include "platform/views/StartupWarmup.h"
#include "platform/views/Window.h"
#include "ui/style/BrandStyle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    StartupWarmup::readFontConfiguration();
    QApplication application(argc, argv);
    AppStartup::setApplicationNames();
    // The first screen's images, in the order it asks for them: which screen comes first, the settings say (both, in
    // a profile that does not say); the PIN screen's round empty avatar is made from them there too.
    StartupWarmup::start(
        [] {
            const std::optional<bool> pinFirst = TokenManager::tokenStoredSetting();
            const QStringList pinImages{QStringLiteral("icon_pin_empty"), QStringLiteral("icon_pin"),
                                        QStringLiteral("icon_avatar_empty")};
            const QStringList loginImages{QStringLiteral("icon_user"), QStringLiteral("icon_key"),
                                          QStringLiteral("logo")};
            return pinFirst == true ? pinImages : pinFirst == false ? loginImages : pinImages + loginImages;
        },
        [] {
            if (TokenManager::tokenStoredSetting() != false)
                InsertPinViewController::emptyAvatar();
        });
    // The first screen waits for the keychain's answer only in a profile that does not say whether a token is
    // stored; there the read starts now, while the rest is made. Elsewhere it starts once the first screen shows, so
    // that the keychain's library and the session it opens do not take the machine from the first frame: a PIN
    // typed before the answer waits for it.
    auto keychain = std::make_shared<KeychainSecureStore>();
    if (TokenManager::tokenStoredSetting())
        keychain->holdJobs();
    keychain->readAhead(TokenManager::tokenKey);
    BrandStyle::apply();
    registerFeatureScreens(*SessionCalls::shared());
    const std::unique_ptr<Window> window = AppStartup::start(keychain);
    FirstFrame::after(window.get(), [keychain] { keychain->releaseJobs(); });
    // The cold-start benchmark's option: report once the first screen is painted and idle, then quit.
    if (QCoreApplication::arguments().contains(QStringLiteral("--benchmark-ready"))) {
        ReadyProbe::install(window.get(), [&window] {
            auto *stack = qobject_cast<NavigationController *>(window->rootViewController());
            return QString::fromLatin1(stack ? stack->topViewController()->metaObject()->className() : "");
        });
    }
    return application.exec();
}
