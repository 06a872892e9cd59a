#pragma once

#include <QJsonValue>
#include <QString>

class AppFixture;
class IBPaymentViewController;

// The reference payment of EDM Factura, opened and filled as a customer would; the rest of the screen is driven
// through PaymentFormDriver.
namespace ReferencePaymentDriver {

inline const QString edmFactura = QStringLiteral("EDM Factura");

// Logs in, opens the transfers picker (where a new payment returns) and pushes the screen for EDM Factura from
// the account, its detail replaced when one is given.
IBPaymentViewController *openPayment(AppFixture &app, const QString &user, const QString &password,
                                     const QString &accountId, const QJsonValue &changedDetail = QJsonValue::Undefined);
// Logs in as maria.santos, walks the payments menu to EDM Factura and clicks the account's card.
IBPaymentViewController *openFromMenu(AppFixture &app, const QString &accountId);
// Types the entity (when given), the reference and the amount's digits.
void fill(IBPaymentViewController *screen, const QString &entity, const QString &reference,
          const QString &amountDigits);

} // namespace ReferencePaymentDriver
