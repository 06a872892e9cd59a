#pragma once

#include <QString>
#include <QStringList>

class AppFixture;
class PaymentAccViewController;
class PaymentsMenuViewController;

// Drives the payments menu of the app fixture as a customer would: the side menu's "new payment" leaf, clicks on
// the menu's rows by name, the back button, and the source-account picker an operator opens.
namespace PaymentsMenuDriver {

// Logs in, opens the side menu's payments group and its "new payment" leaf, and waits for the menu's first level
// (or its empty state).
PaymentsMenuViewController *openMenu(AppFixture &app, const QString &user, const QString &password);
// The titles of the rows shown, section after section.
QStringList rowTitles(PaymentsMenuViewController *menu);
// The number of rows in each section.
QList<int> sectionSizes(PaymentsMenuViewController *menu);
// Clicks the row showing that name; false when none does.
bool tapRow(PaymentsMenuViewController *menu, const QString &name);
// The back button of a chosen category.
bool tapBack(PaymentsMenuViewController *menu);
// Clicks the rows in turn (category, company, operator) and waits for the picker and its cards.
PaymentAccViewController *openPicker(AppFixture &app, PaymentsMenuViewController *menu, const QStringList &road);

} // namespace PaymentsMenuDriver
