#pragma once

#include <QString>
#include <QStringList>

class AppFixture;
class DropdownPickerOverlayView;
class IBMultiChoiceViewController;

// The MultiChoice payment of "DStv e GOtv", opened and filled as a customer would: the ISP-type and package rows
// open the drop-down picker, the card is typed and checked with the button under it. The rest of the screen is
// driven through PaymentFormDriver.
namespace MultiChoicePaymentDriver {

inline const QString operatorName = QStringLiteral("DStv e GOtv");
// The step-0 sections of the ISP-type and package rows.
constexpr int ispTypeSection = 0;
constexpr int packageSection = 2;

// Logs in, opens the transfers picker (where a new payment returns) and pushes the screen from the account; waits
// until the ISP types have loaded.
IBMultiChoiceViewController *openPayment(AppFixture &app, const QString &user, const QString &password,
                                         const QString &accountId);
// Logs in, walks the payments menu to the operator and clicks the account's card; waits for the ISP types.
IBMultiChoiceViewController *openFromMenu(AppFixture &app, const QString &user, const QString &password,
                                          const QString &accountId);

// Taps the first row of the step-0 section; answers the drop-down picker it opened, or null.
DropdownPickerOverlayView *openOverlay(IBMultiChoiceViewController *screen, int section);
// The descriptions of the picker's rows.
QStringList overlayRows(DropdownPickerOverlayView *overlay);
// Taps the row described so, then Done, and waits until the picker has gone and no loader shows.
bool chooseInOverlay(DropdownPickerOverlayView *overlay, const QString &description);
// Opens the section's picker and chooses the row described so.
bool choose(IBMultiChoiceViewController *screen, int section, const QString &description);

// Clicks the check button and waits until the requests it made have been answered.
void pressValidate(IBMultiChoiceViewController *screen);
// Chooses the ISP type, types the card and presses Validar.
bool checkCard(IBMultiChoiceViewController *screen, const QString &ispType, const QString &card);

// The value rows from the section on, each "title=value" (a picker row, a text row), scrolled into view in turn;
// a section without rows is left out.
QStringList valueRows(IBMultiChoiceViewController *screen, int firstSection);

} // namespace MultiChoicePaymentDriver
