#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class AlertView;
class AppFixture;
class InsertPinViewController;
class LoginViewController;
class RootViewController;
class ViewController;
class ZELKeyPad;

// Drives the login screens of the app fixture's window as a customer would: typing, clicking and keys.
namespace LoginDriver {

// The screens of the login stack, when they are on top of it (null otherwise).
LoginViewController *loginScreen(AppFixture &app);
InsertPinViewController *pinScreen(AppFixture &app);
// The screen on top of the login stack, and the same when it is a Screen (null otherwise).
ViewController *topOfLoginStack(AppFixture &app);
template <class Screen>
Screen *topScreen(AppFixture &app)
{
    return qobject_cast<Screen *>(topOfLoginStack(app));
}
// The reveal container presented over the login stack, if any.
RootViewController *container(AppFixture &app);
int containerCount(AppFixture &app);

// How the customer fills the login form: key by key, as the login screens' own tests do, or each field pasted
// whole (from a password manager), the same edit through the same field for a tenth of the keys, for the tests
// that only need a customer logged in.
enum class Entry { Typed, Pasted };
// Fills the fields, sets the switch by a click when it must change, and clicks the login button.
void submitLogin(LoginViewController *screen, const QString &user, const QString &password, bool rememberMe,
                 Entry entry = Entry::Typed);
// submitLogin, then waits for the container; false when it did not come, and when a customer is logged in
// already (nothing is typed then).
bool logIn(AppFixture &app, const QString &user, const QString &password, bool rememberMe = false,
           Entry entry = Entry::Typed);
// The customer logs in remembering the device; the app is started again, and the PIN on the PIN screen's keypad
// logs in: false when the PIN screen or the container did not come.
bool logInWithPinAfterARestart(AppFixture &app, const QString &user, const QString &password, const QString &pin);
// Clicks each key of the text on the keypad ("<" is backspace, "x" the clear key).
void tapKeys(ZELKeyPad *keyPad, const QString &keys);
// Presses each key of the text where the keyboard's focus is then, as a customer's keys go ("\t" is Tab, "\r"
// Return).
void pressKeys(const QString &keys);

// The alerts on the key window that are showing, oldest first.
QList<AlertView *> alerts();
// The newest alert once one shows (waited for), else null.
AlertView *waitForAlert();
// Title and message of an alert, as shown.
QStringList alertTexts(AlertView *alert);
// The title and message of every alert showing once one came and nothing more is to come (AppFixture::waitUntilQuiet).
QStringList toldAlerts();
// Closes every alert and waits until they have gone.
void dismissAlerts();
// The session's end as the customer hears it: waits for the expiry alert, then until the window is quiet, and
// gives the title and message of every alert showing then; empty when the expiry alert did not come.
QStringList sessionEndTold(AppFixture &app);
// Clicks the expiry alert's OK; true once the login stack shows its first screen alone, with nothing presented
// over it and no alert, the window quiet.
bool confirmSessionEnd(AppFixture &app);
// Waits for the login's SMS challenge on top of the login stack, types the code into it and sends it; false when
// the challenge did not come.
bool answerLoginSms(AppFixture &app, const QString &code);
// The stand-in's refusal while a customer's code challenges are locked: it names the time a try works again.
bool isChallengeLockMessage(const QString &text);
// Waits until no loader covers the window.
bool waitForNoLoader();
bool hasLoader();
// What the window's loader says it waits for; empty without a loader or words.
QString loaderText();

} // namespace LoginDriver
