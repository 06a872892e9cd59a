/*
 * Pays for a refill named by entity and product code in the path, while the reference travels in
 * the body beside the fields PerformPaymentService sets.
 */
#include "client/requests/payments/EmisRefillPayService.h"

#include "platform/Decimal.h"

EmisRefillPayService::EmisRefillPayService(const QString &entity, const QString &productCode, const QString &reference,
                                           const QString &operatorId, const Decimal &amount, const QString &accountId)
    : PerformPaymentService(paying(path(u"payments/emis/refills/entity/%1/code/%2/pay", entity, productCode)),
                            {operatorId, accountId, amount})
{
    setBodyField(QStringLiteral("reference"), reference);
}
