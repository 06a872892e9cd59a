/*
 * Pays with the entity, product code and value code in the path, in that order. The reference is
 * added to the body after PerformPaymentService has set the operator, amount and account.
 */
#include "client/requests/payments/EmisSpecialPayService.h"

#include "platform/Decimal.h"

EmisSpecialPayService::EmisSpecialPayService(const QString &entity, const QString &productCode,
                                             const QString &valueCode, const QString &reference,
                                             const QString &operatorId, const Decimal &amount, const QString &accountId)
    : PerformPaymentService(
        paying(path(u"payments/emis/special/entity/%1/product/%2/code/%3/pay", entity, productCode, valueCode)),
        {operatorId, accountId, amount})
{
    setBodyField(QStringLiteral("reference"), reference);
}
