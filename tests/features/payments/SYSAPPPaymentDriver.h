#pragma once

#include <QString>

class AppFixture;
class SYSAPPPaymentViewController;

// The SYSAPP payments (JUE and INSS), opened and checked as a customer would; the rest of the screen is driven
// through PaymentFormDriver.
namespace SYSAPPPaymentDriver {

inline const QString jue = QStringLiteral("Balcão de Atendimento Único (JUE)");
inline const QString inss = QStringLiteral("INSS Contribuições");

// Logs in, opens the transfers picker (where a new payment returns) and pushes the operator's screen from the
// account, as the source-account picker does.
SYSAPPPaymentViewController *openPayment(AppFixture &app, const QString &user, const QString &password,
                                         const QString &operatorName, const QString &accountId);
// Logs in, walks the payments menu to the operator ("Estado", then its company) and clicks the account's card.
SYSAPPPaymentViewController *openFromMenu(AppFixture &app, const QString &user, const QString &password,
                                          const QString &operatorName, const QString &accountId);
// Clicks the check row's button (Validate or Edit).
void pressValidate(SYSAPPPaymentViewController *screen);
// The reference checks the stand-in has received since its journal was cleared.
int checkCount(AppFixture &app);
// Types the reference, checks it and waits for a valid check, which brings the amount.
bool checkAndFill(SYSAPPPaymentViewController *screen, const QString &reference);

} // namespace SYSAPPPaymentDriver
