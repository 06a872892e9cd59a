#pragma once

#include <QString>

class AppFixture;
class CommunicationPinViewController;
class DefinePinViewController;
class FirstLoginViewController;
class QToolButton;

// Drives the first login of the demo customer who must choose a password and has no bank PIN, and the PIN
// offer and definition after it, as a customer would.
namespace FirstLoginDriver {

inline const QString newPassword = QStringLiteral("Escolhida2025");
inline const QString newPin = QStringLiteral("135246");

// Activates the window, so that the fields take the focus as a customer's clicks give it.
bool activate(AppFixture &app);
// Logs the customer in from the login screen and waits for the first login; null when it did not come.
FirstLoginViewController *firstLogin(AppFixture &app, bool rememberMe);
// Types the new password, Return, the confirmation, Tab; leaves continue alone.
void typeNewPassword(FirstLoginViewController *screen, const QString &password, const QString &confirmation);
// firstLogin, typeNewPassword with two equal texts and continue, then waits for the PIN offer.
CommunicationPinViewController *pinOffer(AppFixture &app);
// pinOffer, then "Define"; null when the PIN definition did not come.
DefinePinViewController *pinDefinition(AppFixture &app);
// The button of the login stack's bar showing the text; the back arrow for an empty text.
QToolButton *barButton(AppFixture &app, const QString &text);

} // namespace FirstLoginDriver
