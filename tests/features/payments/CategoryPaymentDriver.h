#pragma once

#include <QString>
#include <QStringList>

class AppFixture;
class PaymentOptionsViewController;
class PaymentsConfirmViewController;
class PaymentsViewController;

// Drives the category payment form of the app fixture as a customer would: the side menu's "Pagamento por
// categoria", an account card, the category list, the typed rows and Continue.
namespace CategoryPaymentDriver {

// Logs in, opens the leaf from the payments group of the side menu, clicks the first card and waits for the form.
PaymentsViewController *openForm(AppFixture &app, const QString &user, const QString &password);
// Clicks the category row and waits for the category list.
PaymentOptionsViewController *openCategories(AppFixture &app, PaymentsViewController *form);
// The category list's button titles, top to bottom.
QStringList categoryTitles(PaymentOptionsViewController *options);
// Clicks the category's button in the list and waits for the form again; false when it has no row.
bool chooseCategory(AppFixture &app, PaymentOptionsViewController *options, const QString &category);
// The category row's button title.
QString categoryShown(PaymentsViewController *form);
// Clicks into the row's field and types (ASCII).
void typeInto(PaymentsViewController *form, int row, const QString &text);
// Clicks the form's Continue and waits for the confirmation.
PaymentsConfirmViewController *continueToConfirmation(AppFixture &app, PaymentsViewController *form);
// The confirmation's description rows, each "caption=text".
QStringList confirmationRows(PaymentsConfirmViewController *confirm);
// Clicks the confirmation's Continue.
void confirm(PaymentsConfirmViewController *confirm);

} // namespace CategoryPaymentDriver
