/*
 * Pays a JUE reference through the payment base, which takes the path, the common fields and the
 * account's field name.
 */
#include "client/requests/payments/SAJUEPayService.h"

#include "platform/Decimal.h"

SAJUEPayService::SAJUEPayService(const QString &operatorId, const QString &reference, const Decimal &amount,
                                 const QString &originAccount)
    : PerformPaymentService(paying(QStringLiteral("payments/sysapp/jue/pay")), {operatorId, originAccount, amount},
                            QStringLiteral("accountId"))
{
    // The field name differs from the "referencia" of the INSS payment, so the two are not
    // interchangeable.
    setBodyField(QStringLiteral("referenciaJUE"), reference);
}
