/*
 * Builds the pay path with the reference before the entity, the reverse of the parameter order;
 * PerformPaymentService sets the body.
 */
#include "client/requests/payments/EmisPayService.h"

#include "platform/Decimal.h"

EmisPayService::EmisPayService(const QString &entity, const QString &reference, const QString &operatorId,
                               const Decimal &amount, const QString &accountId)
    : PerformPaymentService(paying(path(u"payments/emis/reference/%1/entity/%2/pay", reference, entity)),
                            {operatorId, accountId, amount})
{
}
