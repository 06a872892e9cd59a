#pragma once

#include "features/transfers/screens/TransfersViewController.h"

#include <QString>
#include <QStringList>

class AlertView;
class AppFixture;
class BeneficiaryWrapper;
class FinalTransferViewController;
class OperationAccPickerViewController;
class QLineEdit;
class TableView;
class TableViewCell;
class TransfersConfirmViewController;

// Drives the transfer screens of the app fixture as a customer would: the side menu's transfer leaves, the
// account cards, the form's rows, Continue and the transfer button.
namespace TransferDriver {

inline const QString intraBank = QStringLiteral("MENU_TRANSFERS_SAMEBANK");
inline const QString interBank = QStringLiteral("MENU_TRANSFERS_OTHERBANK");
inline const QString mariaSmsCode = QStringLiteral("482915");
// A valid NIB: check digits 68 over the base 1234567890123456789.
inline const QString validNib = QStringLiteral("123456789012345678968");

// A beneficiary saved on the bank (it has an identifier), Graça Nhantumbo, with the destination.
std::shared_ptr<BeneficiaryWrapper> savedBeneficiary(const QString &destination);

// Logs in, opens the transfers group of the side menu and its leaf, and waits for the picker's cards.
OperationAccPickerViewController *openPicker(AppFixture &app, const QString &user, const QString &password,
                                             const QString &leafTitleKey);
// The leaf again from the side menu of a session already open.
OperationAccPickerViewController *reopenPicker(AppFixture &app, const QString &leafTitleKey);
// Clicks the card of the item; false when it is not there.
bool tapCard(OperationAccPickerViewController *picker, int item);
// Logs in, opens the leaf and the form of the picker's card (the first: the customer's current account); null
// when a step fails.
TransfersViewController *openForm(AppFixture &app, const QString &user, const QString &password,
                                  const QString &leafTitleKey, int card = 0);
// Logs in when needed and opens the side menu's scheduled transfers, then the form of "+"; null when a step fails.
TransfersViewController *openScheduledForm(AppFixture &app, const QString &user, const QString &password);
// The picker's card titles (account numbers) in order.
QStringList cardNumbers(OperationAccPickerViewController *picker);

// The screen of that class on top of the front stack, waited for.
TransfersViewController *waitForForm(AppFixture &app);
TransfersConfirmViewController *waitForConfirmation(AppFixture &app);
FinalTransferViewController *waitForResult(AppFixture &app);

// The cell of the row kind, scrolled into view; null when the form does not show it.
TableViewCell *rowCell(TransfersViewController *form, TransfersViewController::Row row);
// The visible cell of a table's row, scrolled into view.
TableViewCell *cellAt(TableView *table, int row);
// The reuse identifiers of a table's rows, top to bottom.
QStringList rowIdentifiers(TableView *table);

// Clicks the owner segment.
void chooseOwner(TransfersViewController *form, int segment);
// Clicks into the field and types the text (ASCII), leaving the caret there.
void typeInto(QLineEdit *field, const QString &text);
QLineEdit *fieldOf(TransfersViewController *form, TransfersViewController::Row row);
void typeDescription(TransfersViewController *form, const QString &text);
// Fills the rows the form shows: destination, payee name (when given), amount (digits typed from the right,
// "150000" is 1.500,00) and description (when given).
void fillForm(TransfersViewController *form, const QString &destination, const QString &payee,
              const QString &amountDigits, const QString &description = QString());
void tapContinue(TransfersViewController *form);
// Continue, and the confirmation waited for.
TransfersConfirmViewController *continueToConfirmation(AppFixture &app, TransfersViewController *form);
// Continue, then the alert's message (the alert dismissed), or "" when the confirmation came instead.
QString continueOutcome(AppFixture &app, TransfersViewController *form);
// Clicks the button of the table's last button row.
void tapButtonRow(TableView *table, int row);
void tapTransfer(TransfersConfirmViewController *confirm);
// Types the code into the SMS screen over the confirmation and validates it.
bool answerSms(AppFixture &app, const QString &code);
// The transfer button, Maria's SMS code typed in when answerCode, then the alert that tells the outcome, with no
// request left running; null when a step fails.
AlertView *sendForAlert(AppFixture &app, TransfersConfirmViewController *confirm, bool answerCode);

} // namespace TransferDriver
