/*
 * Opens the EDM Factura screen and types its payment data, all by way of PaymentFormDriver. Both
 * ways of opening narrow the screen with qobject_cast, so one that did not open, or opened as
 * another type, comes back as null and has to be checked before fill is called.
 */
#include "ReferencePaymentDriver.h"

#include "PaymentFormDriver.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/screens/IBPaymentViewController.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"

namespace ReferencePaymentDriver {

IBPaymentViewController *openPayment(AppFixture &app, const QString &user, const QString &password,
                                     const QString &accountId, const QJsonValue &changedDetail)
{
    return qobject_cast<IBPaymentViewController *>(
        PaymentFormDriver::openOperator(app, user, password, edmFactura, accountId, changedDetail));
}

IBPaymentViewController *openFromMenu(AppFixture &app, const QString &accountId)
{
    return qobject_cast<IBPaymentViewController *>(PaymentFormDriver::openFromMenu(
        app, DemoCustomers::maria, DemoCustomers::mariaPassword,
        {QStringLiteral("Água, luz e telecomunicações"), QStringLiteral("EDM"), edmFactura}, accountId));
}

void fill(IBPaymentViewController *screen, const QString &entity, const QString &reference, const QString &amountDigits)
{
    // An empty entity skips its row altogether, so the caller can leave that row as it stands.
    if (!entity.isEmpty())
        PaymentFormDriver::typeInto(screen, PaymentParameterKey::entity, entity);
    PaymentFormDriver::typeInto(screen, PaymentParameterKey::reference, reference);
    PaymentFormDriver::typeInto(screen, PaymentParameterKey::amount, amountDigits);
}

} // namespace ReferencePaymentDriver
