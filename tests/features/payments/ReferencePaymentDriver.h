#pragma once

#include <QJsonValue>
#include <QString>

class AppFixture;
class IBPaymentViewController;
class TextParameterCell;

// Drives the reference payment screen of the app fixture as a customer would: opened from the side menu or, for
// an operator changed in code, pushed as the source-account picker pushes it; typing into its rows and the step
// bar's Next.
namespace ReferencePaymentDriver {

inline const QString edmFactura = QStringLiteral("EDM Factura");

// Logs in, opens the transfers picker (where a new payment returns) and pushes the screen for EDM Factura from
// the account, its detail replaced when one is given.
IBPaymentViewController *openPayment(AppFixture &app, const QString &user, const QString &password,
                                     const QString &accountId, const QJsonValue &changedDetail = QJsonValue::Undefined);
// Logs in as maria.santos, walks the payments menu to EDM Factura and clicks the account's card.
IBPaymentViewController *openFromMenu(AppFixture &app, const QString &accountId);

// The visible row of the key, or null.
TextParameterCell *cellFor(IBPaymentViewController *screen, const QString &key);
// Clicks into the row of the key and types (the digits of an amount enter from the right).
void typeInto(IBPaymentViewController *screen, const QString &key, const QString &keys);
// Types the entity (when given), the reference and the amount's digits.
void fill(IBPaymentViewController *screen, const QString &entity, const QString &reference,
          const QString &amountDigits);
// Clicks Next.
void next(IBPaymentViewController *screen);
// The step indicator's selected text.
QString stepShown(IBPaymentViewController *screen);

} // namespace ReferencePaymentDriver
