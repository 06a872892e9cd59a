/*
 * Walks the first login as a chain: pinDefinition calls pinOffer, which calls firstLogin, so one
 * call starts at the login screen and goes as far as its name says. Each step submits its screen,
 * waits for the next one on top of the login stack and returns it, and a null from an earlier step
 * ends the chain.
 */
#include "support/FirstLoginDriver.h"

#include "app/login/CommunicationPinViewController.h"
#include "app/login/DefinePinViewController.h"
#include "app/login/FirstLoginViewController.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QTest>
#include <QToolButton>

bool FirstLoginDriver::activate(AppFixture &app)
{
    app.window()->activateWindow();
    // Widgets get the keyboard focus in an active window only, so firstLogin gives up before
    // typing when the activation does not come.
    return QTest::qWaitForWindowActive(app.window());
}

FirstLoginViewController *FirstLoginDriver::firstLogin(AppFixture &app, bool rememberMe)
{
    LoginViewController *login = LoginDriver::loginScreen(app);
    if (!login || !activate(app))
        return nullptr;
    LoginDriver::submitLogin(login, DemoCustomers::rui, DemoCustomers::ruiPassword, rememberMe);
    // The result of the wait can be dropped, because the screen is looked up again below and gives
    // null if it never came.
    AppFixture::waitFor([&] { return LoginDriver::topScreen<FirstLoginViewController>(app) != nullptr; });
    return LoginDriver::topScreen<FirstLoginViewController>(app);
}

void FirstLoginDriver::typeNewPassword(FirstLoginViewController *screen, const QString &password,
                                       const QString &confirmation)
{
    QTest::mouseClick(screen->keyTextField(), Qt::LeftButton);
    QTest::keyClicks(screen->keyTextField(), password);
    QTest::keyClick(screen->keyTextField(), Qt::Key_Return);
    // The keys are sent to the confirmation field by name, so they reach it whether or not Return
    // moved the focus there.
    QTest::keyClicks(screen->keyConfirmTextField(), confirmation);
    // Not Return, which sends a match as continue does.
    QTest::keyClick(screen->keyConfirmTextField(), Qt::Key_Tab);
}

CommunicationPinViewController *FirstLoginDriver::pinOffer(AppFixture &app)
{
    FirstLoginViewController *screen = firstLogin(app, true);
    if (!screen)
        return nullptr;
    typeNewPassword(screen, newPassword, newPassword);
    QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
    AppFixture::waitFor([&] { return LoginDriver::topScreen<CommunicationPinViewController>(app) != nullptr; });
    return LoginDriver::topScreen<CommunicationPinViewController>(app);
}

DefinePinViewController *FirstLoginDriver::pinDefinition(AppFixture &app)
{
    CommunicationPinViewController *offer = pinOffer(app);
    if (!offer)
        return nullptr;
    QTest::mouseClick(offer->definePinBtn(), Qt::LeftButton);
    AppFixture::waitFor([&] { return LoginDriver::topScreen<DefinePinViewController>(app) != nullptr; });
    return LoginDriver::topScreen<DefinePinViewController>(app);
}

QToolButton *FirstLoginDriver::barButton(AppFixture &app, const QString &text)
{
    auto *stack = qobject_cast<NavigationController *>(app.window()->rootViewController());
    if (!stack)
        return nullptr;
    // An empty text stays empty and so finds a visible button without a title. Other texts go
    // through View::buttonTitle first, to be compared in the form the bar shows.
    const QString shown = text.isEmpty() ? QString() : View::buttonTitle(text);
    for (QToolButton *button : stack->navigationBar()->findChildren<QToolButton *>()) {
        if (button->isVisible() && button->text() == shown)
            return button;
    }
    return nullptr;
}
