#include "app/AppStartup.h"

#include "app/challenges/ChallengeStoryboard.h"
#include "app/challenges/RegisterChallenges.h"
#include "app/home/RegisterHome.h"
#include "app/login/RegisterLogin.h"
#include "app/menu/RegisterMenu.h"
#include "app/profile/RegisterProfile.h"
#include "app/session/NVSessionManager.h"
#include "app/shared/RegisterShared.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/RegisterShell.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ServiceConfiguration.h"
#include "client/session/KeychainSecureStore.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/SessionClock.h"
#include "client/session/TokenManager.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/http/UrlError.h"
#include "platform/views/Application.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/SystemTranslations.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/style/BrandPalette.h"

#include <QGuiApplication>
#include <QLabel>

namespace {

// The app's session hears the running session's seconds, the codes that end a session and the changes whose outcome
// is unknown.
void installSessionHooks(NVSessionManager &app)
{
    SessionCalls *calls = &app.calls();
    calls->installSecondsHandler([&app](qint64 seconds) { app.secondsLeft(seconds); });
    calls->installSessionEnd(
        [&app](qint64 code, const QString &message) { return app.endSessionForCode(code, message); });
    // A change that may have gone through may have changed the balances.
    calls->installOutcomeUnknown([calls](const RestService &) {
        if (Session *session = calls->session(); session && session->isRunning())
            session->accounts().markStale();
    });
    // Made: the balances are the bank's once more, also where their read after the lost answer failed.
    QObject::connect(calls, &SessionCalls::changeMade, calls, [calls] {
        if (Session *session = calls->session())
            session->accounts().reloadIfStale();
    });
}

void launch()
{
    SystemTranslations::install();
    AppDelegate *delegate = AppStartup::appDelegate();
    delegate->didFinishLaunching();
    Application::sharedApplication()->setDelegate(delegate);
    // The factory hands every screen the calls' entry, and the screens that log in and out the app's side of the
    // session too.
    NVSessionManager &app = *NVSessionManager::sharedManager();
    registerShellScreens();
    registerLoginScreens(app);
    registerChallengeScreens();
    registerMenuScreens(app);
    registerSharedScreens(app.calls());
    registerHomeScreens(app.calls());
    registerProfileScreens(app);
    ChallengeStoryboard::install();
    installSessionHooks(app);
}

// The brand's green with the logo, under the alert that says why the app cannot start.
ViewController *refusalScreen()
{
    auto *screen = new ViewController;
    View::setBackgroundColor(screen, BrandPalette::brandGreen());
    auto *logo = new QLabel(screen);
    logo->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("logo"))));
    logo->setGeometry(67, 120, 240, 96);
    logo->setScaledContents(true);
    return screen;
}

} // namespace

void AppStartup::setApplicationNames()
{
    QCoreApplication::setOrganizationName(applicationName);
    QCoreApplication::setApplicationName(applicationName);
    QCoreApplication::setApplicationVersion(QStringLiteral(NORVIK_VERSION));
    QGuiApplication::setApplicationDisplayName(applicationName);
}

AppDelegate *AppStartup::appDelegate()
{
    static AppDelegate delegate;
    return &delegate;
}

std::unique_ptr<Window> AppStartup::start(std::shared_ptr<SecureStore> secureStore,
                                          std::shared_ptr<SessionClock> sessionClock)
{
    static const bool launched = (launch(), true);
    Q_UNUSED(launched);

    auto window = std::make_unique<Window>();
    window->setWindowTitle(applicationName);
    const Error refused = ServiceConfiguration::fromApplication().configurationError();
    if (!refused.isNull()) {
        window->setRootViewController(refusalScreen());
        window->makeKeyAndVisible();
        // The server's address is configured where only its certificates could not be read.
        const char *heading = refused.code() == UrlError::ServerCertificateUntrusted ? "STARTUP_CERTIFICATES_ERROR"
                                                                                     : "STARTUP_CONFIGURATION_ERROR";
        AlertAdditions::showFailure(NVLocalized(heading) + QStringLiteral("\n\n") + refused.localizedDescription(),
                                    [](int) { QCoreApplication::exit(configurationExitStatus); });
        return window;
    }

    TokenManager::setSecureStore(secureStore ? std::move(secureStore) : std::make_shared<KeychainSecureStore>());
    SessionCalls *calls = SessionCalls::shared();
    calls->installClock(sessionClock ? std::move(sessionClock) : std::make_shared<SessionClock>());
    calls->startOpenChangesWith(TokenManager::secureStore());
    window->setRootViewController(
        new NavigationController(StoryboardNorvik::instantiateViewController(ScreenId::loginViewController)));
    window->makeKeyAndVisible();
    return window;
}
