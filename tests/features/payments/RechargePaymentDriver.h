#pragma once

#include <QString>
#include <QStringList>

class AppFixture;
class DropdownPickerOverlayView;
class IBRechargeViewController;

// The recharge payment of EDM Credelec, opened and its option chosen as a customer would; the rest of the screen
// is driven through PaymentFormDriver.
namespace RechargePaymentDriver {

inline const QString edmCredelec = QStringLiteral("EDM Credelec");
inline const QStringList credelecRoad{QStringLiteral("Água, luz e telecomunicações"), QStringLiteral("EDM"),
                                      edmCredelec};

// Logs in, opens the transfers picker (where a new payment returns), pushes the screen of EDM Credelec from the
// account and waits until its option list has answered.
IBRechargeViewController *openRecharge(AppFixture &app, const QString &user, const QString &password,
                                       const QString &accountId);
// Logs in, walks the payments menu to EDM Credelec, clicks the account's card and waits for the option list.
IBRechargeViewController *openFromMenu(AppFixture &app, const QString &user, const QString &password,
                                       const QString &accountId);
// Clicks the choice row and answers the picker that slides in, or null.
DropdownPickerOverlayView *openChoices(IBRechargeViewController *screen);
// Clicks the picker's row showing the text; false when none does.
bool tapChoice(DropdownPickerOverlayView *overlay, const QString &description);
// Opens the picker, clicks the option and Done, and waits until the picker has gone.
bool choose(IBRechargeViewController *screen, const QString &description);
// What the choice row shows: the option's text or the placeholder.
QString choiceShown(IBRechargeViewController *screen);

} // namespace RechargePaymentDriver
