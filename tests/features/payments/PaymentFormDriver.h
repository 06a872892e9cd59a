#pragma once

#include "platform/lists/IndexPath.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

class AppFixture;
class CollectionView;
class GenericPaymentViewController;
class TextParameterCell;
class ValidateButtonCell;

// Drives any operator's payment screen of the app fixture as a customer would: opened from the side menu or, for
// an operator changed in code, pushed as the source-account picker pushes it; typing into its rows, the step
// bar's buttons, and reading the result step and its receipt.
namespace PaymentFormDriver {

// Logs in, walks the payments menu along the road (category, company, operator), clicks the account's card and
// waits for the payment screen.
GenericPaymentViewController *openFromMenu(AppFixture &app, const QString &user, const QString &password,
                                           const QStringList &road, const QString &accountId);
// Logs in, opens the transfers picker (where a new payment returns) and pushes the screen of the operator named,
// from the account, its detail replaced when one is given.
GenericPaymentViewController *openOperator(AppFixture &app, const QString &user, const QString &password,
                                           const QString &operatorName, const QString &accountId,
                                           const QJsonValue &changedDetail = QJsonValue::Undefined);
// After "Novo pagamento", on the source-account picker: clicks the account's card again and waits for the new
// payment screen.
GenericPaymentViewController *payAgain(AppFixture &app, const QString &accountId);

// The visible row of the key, or null.
TextParameterCell *cellFor(GenericPaymentViewController *screen, const QString &key);
// Clicks into the row of the key and types (the digits of an amount enter from the right).
void typeInto(GenericPaymentViewController *screen, const QString &key, const QString &keys);
// The visible check row (Validar, Editar) of a form that has one, or null.
ValidateButtonCell *validateCell(GenericPaymentViewController *screen);
// Scrolls the item of a list (a form's, a drop-down picker's) into view and clicks it.
void tapItem(CollectionView *list, const IndexPath &indexPath);
// Clicks the step bar's Next or Previous.
void next(GenericPaymentViewController *screen);
void previous(GenericPaymentViewController *screen);
// Waits until the result step shows.
bool waitForResult(GenericPaymentViewController *screen);
// Clicks next on the summary, answers the failure alert that comes and waits until the payment has ended; the
// alert's message, or nothing when none came.
QString payAndAnswerFailure(GenericPaymentViewController *screen);
// The step indicator's selected text.
QString stepShown(GenericPaymentViewController *screen);
// The result's detail rows from the section on, each "title=value", scrolled into view in turn.
QStringList resultRows(GenericPaymentViewController *screen, int firstSection);
// Opens the result's options, downloads the receipt, waits for its preview and answers the text of its first page;
// the preview is closed again. Empty when no preview opens.
QString receiptText(GenericPaymentViewController *screen);

} // namespace PaymentFormDriver
