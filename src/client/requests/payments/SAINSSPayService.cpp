/*
 * Pays an INSS reference by handing the path, operator, account and amount to the payment base and
 * adding the reference to the body itself.
 */
#include "client/requests/payments/SAINSSPayService.h"

#include "platform/Decimal.h"

SAINSSPayService::SAINSSPayService(const QString &operatorId, const QString &reference, const Decimal &amount,
                                   const QString &originAccount)
    : PerformPaymentService(paying(QStringLiteral("payments/sysapp/inss/pay")), {operatorId, originAccount, amount},
                            QStringLiteral("accountId"))
{
    // The base is built first, so only this request's own field is left to set.
    setBodyField(QStringLiteral("referencia"), reference);
}
