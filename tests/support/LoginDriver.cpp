/*
 * Drives the login and what follows it, reading the state from the window's root navigation stack:
 * the login, PIN and SMS screens are looked for on top of it, and the container of a logged-in
 * customer is presented over it. Logging in therefore means submitting a form and waiting for
 * container to be non-null. The alert and loader helpers look at the key window instead. Most
 * steps wait on a condition, and a wait that runs out gives false, null or an empty list.
 */
#include "support/LoginDriver.h"

#include "app/base/ZELLoaderView.h"
#include "app/challenges/SMSViewController.h"
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/RootViewController.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/ExpiryDriver.h"
#include "support/KeyboardDriver.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELKeyPad.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

NavigationController *loginStack(AppFixture &app)
{
    return app.window() ? qobject_cast<NavigationController *>(app.window()->rootViewController()) : nullptr;
}

// The key's position on the pad.
QPoint keyCentre(ZELKeyPad *keyPad, const QString &key)
{
    // The arrow and the cross are listed in the pad's rows by picture name, so "<" and "x" are
    // translated before the search; other keys are searched for as they stand.
    const QString wanted = key == u"<" ? QStringLiteral("_imgDraw:arrow_left")
        : key == u"x"                  ? QStringLiteral("_imgDraw:cross")
                                       : key;
    const QList<QStringList> &rows = keyPad->rows();
    for (int row = 0; row < rows.size(); ++row) {
        const int column = int(rows[row].indexOf(wanted));
        if (column >= 0)
            return keyPad->keyRect(QPoint(column, row)).center().toPoint();
    }
    return {};
}

void fillLoginField(QLineEdit *field, const QString &text, LoginDriver::Entry entry)
{
    if (entry == LoginDriver::Entry::Typed)
        QTest::keyClicks(field, text);
    else
        KeyboardDriver::enter(field, text, true);
}

// The title and message of every alert showing.
QStringList shownAlertTexts()
{
    QStringList texts;
    for (AlertView *alert : LoginDriver::alerts())
        texts += LoginDriver::alertTexts(alert);
    return texts;
}

} // namespace

LoginViewController *LoginDriver::loginScreen(AppFixture &app)
{
    NavigationController *stack = loginStack(app);
    return stack ? qobject_cast<LoginViewController *>(stack->topViewController()) : nullptr;
}

InsertPinViewController *LoginDriver::pinScreen(AppFixture &app)
{
    NavigationController *stack = loginStack(app);
    return stack ? qobject_cast<InsertPinViewController *>(stack->topViewController()) : nullptr;
}

ViewController *LoginDriver::topOfLoginStack(AppFixture &app)
{
    NavigationController *stack = loginStack(app);
    return stack ? stack->topViewController() : nullptr;
}

RootViewController *LoginDriver::container(AppFixture &app)
{
    NavigationController *stack = loginStack(app);
    return stack ? qobject_cast<RootViewController *>(stack->presentedViewController()) : nullptr;
}

int LoginDriver::containerCount(AppFixture &app)
{
    int count = 0;
    // A visible container adds 1 and a hidden one 0, so one left behind out of sight does not
    // count.
    for (RootViewController *root : app.window()->findChildren<RootViewController *>())
        count += root->isVisible();
    return count;
}

void LoginDriver::submitLogin(LoginViewController *screen, const QString &user, const QString &password,
                              bool rememberMe, Entry entry)
{
    fillLoginField(screen->usernameTextField(), user, entry);
    fillLoginField(screen->passwordTextField(), password, entry);
    // A click toggles the switch, so it is made only when the state differs. It goes near the left
    // edge, because a checkbox reacts on its box and label only and the widget may be wider than
    // these.
    if (screen->quickLoginSwitch()->isChecked() != rememberMe)
        QTest::mouseClick(screen->quickLoginSwitch(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(screen->loginBtn(), Qt::LeftButton);
}

bool LoginDriver::logIn(AppFixture &app, const QString &user, const QString &password, bool rememberMe, Entry entry)
{
    // Logged in already, the login form lies hidden under the container: typing into it would log nobody in.
    if (container(app)) {
        qWarning("LoginDriver::logIn: a customer is logged in already");
        return false;
    }
    LoginViewController *screen = loginScreen(app);
    if (!screen)
        return false;
    submitLogin(screen, user, password, rememberMe, entry);
    return AppFixture::waitFor([&] { return container(app) != nullptr; });
}

bool LoginDriver::logInWithPinAfterARestart(AppFixture &app, const QString &user, const QString &password,
                                            const QString &pin)
{
    // Logs in with remember me on, since the restarted app has to come up on the PIN screen; false
    // when it does not.
    if (!logIn(app, user, password, true))
        return false;
    NVSessionManager::sharedManager()->endSession();
    app.restart();
    if (!pinScreen(app))
        return false;
    // The PIN screen is looked up after the restart, as a pointer from before it could belong to a
    // window that is gone.
    tapKeys(pinScreen(app)->keyPad(), pin);
    return AppFixture::waitFor([&] { return container(app) != nullptr; });
}

void LoginDriver::tapKeys(ZELKeyPad *keyPad, const QString &keys)
{
    // The pad is one widget holding all its keys, so a key is tapped by clicking its position.
    for (const QChar key : keys)
        QTest::mouseClick(keyPad, Qt::LeftButton, {}, keyCentre(keyPad, QString(key)));
}

void LoginDriver::pressKeys(const QString &keys)
{
    for (const QChar key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
}

QList<AlertView *> LoginDriver::alerts()
{
    QList<AlertView *> showing;
    if (Window *window = Window::keyWindow()) {
        // Only alerts placed directly in the window are taken, and those already hidden are left
        // out although they still exist.
        for (AlertView *alert : window->findChildren<AlertView *>(Qt::FindDirectChildrenOnly)) {
            if (alert->isVisible())
                showing.append(alert);
        }
    }
    return showing;
}

AlertView *LoginDriver::waitForAlert()
{
    AppFixture::waitFor([] { return !alerts().isEmpty(); }, 5000);
    // With several alerts up, the last in the window's child order is the one stacked on top.
    return alerts().isEmpty() ? nullptr : alerts().constLast();
}

QStringList LoginDriver::alertTexts(AlertView *alert)
{
    QStringList texts;
    for (QLabel *label : alert->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

QStringList LoginDriver::toldAlerts()
{
    // Waiting for quiet after the first alert lets further ones appear, so the texts cover them
    // all; an app that does not settle gives an empty list.
    if (!waitForAlert() || !AppFixture::waitUntilQuiet())
        return {};
    return shownAlertTexts();
}

void LoginDriver::dismissAlerts()
{
    // alerts() returns a list of its own, so dismissing an alert does not disturb the loop.
    for (AlertView *alert : alerts())
        alert->dismissWithClickedButtonIndex(0, false);
    AppFixture::waitFor([] { return alerts().isEmpty(); });
}

QStringList LoginDriver::sessionEndTold(AppFixture &app)
{
    // Waits for the expiry alert itself, so another alert that is already showing does not end the
    // wait.
    if (!AppFixture::waitFor([] { return ExpiryDriver::alert() != nullptr; }) || !app.waitUntilQuiet())
        return {};
    return shownAlertTexts();
}

bool LoginDriver::confirmSessionEnd(AppFixture &app)
{
    AlertView *expiry = ExpiryDriver::alert();
    if (!expiry)
        return false;
    QTest::mouseClick(expiry->buttonAtIndex(0), Qt::LeftButton);
    NavigationController *stack = loginStack(app);
    // The state is checked again once the app is quiet, because a screen or an alert may still
    // arrive after the stack first looks right: only the login stack's first screen may remain,
    // with nothing presented and no alert.
    return AppFixture::waitFor([&] { return stack->viewControllers().size() == 1 && !container(app); })
        && app.waitUntilQuiet() && stack->viewControllers().size() == 1 && !stack->presentedViewController()
        && alerts().isEmpty();
}

bool LoginDriver::answerLoginSms(AppFixture &app, const QString &code)
{
    if (!AppFixture::waitFor([&] { return topScreen<SMSViewController>(app) != nullptr; }))
        return false;
    SMSViewController *sms = topScreen<SMSViewController>(app);
    // Each digit moves the focus on to the next field; the focus goes to the active window only.
    QApplication::setActiveWindow(app.window());
    for (const QChar digit : code)
        QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
    QTest::mouseClick(sms->validateSMSBtn(), Qt::LeftButton);
    // True means that the code was typed and the button clicked, not that the code was accepted.
    return true;
}

bool LoginDriver::isChallengeLockMessage(const QString &text)
{
    // The part with the day is optional: a message ending in "a partir das 14:05." matches as it
    // is, but not without its full stop. The expression is static, so it is built once.
    static const QRegularExpression lock(
        QStringLiteral("^Excedeu o número de tentativas\\. .* pode tentar de novo a partir das "
                       "\\d\\d:\\d\\d( de \\d\\d-\\d\\d-\\d{4})?\\.$"));
    return lock.match(text).hasMatch();
}

bool LoginDriver::hasLoader()
{
    Window *window = Window::keyWindow();
    // Finding the tag is enough, so a hidden loader still in the window counts. Without a key
    // window the answer is false, and waitForNoLoader then succeeds at once.
    return window && View::viewWithTag(window, ZELLoaderView::tag);
}

QString LoginDriver::loaderText()
{
    Window *window = Window::keyWindow();
    auto *loader = window ? qobject_cast<ZELLoaderView *>(View::viewWithTag(window, ZELLoaderView::tag)) : nullptr;
    // An empty text can mean that there is no loader; hasLoader tells the two apart.
    return loader ? loader->saying() : QString();
}

bool LoginDriver::waitForNoLoader()
{
    return AppFixture::waitFor([] { return !hasLoader(); }, 5000);
}
