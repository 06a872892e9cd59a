/*
 * Pays with the reference before the entity in the path, though the constructor takes the entity
 * first; PerformPaymentService sets the body.
 */
#include "client/requests/payments/IBPaymentPayService.h"

#include "platform/Decimal.h"

IBPaymentPayService::IBPaymentPayService(const QString &operatorId, const QString &entityId, const QString &referenceId,
                                         const QString &originAccount, const Decimal &amount)
    : PerformPaymentService(paying(path(u"payments/interbancos/references/%1/entity/%2/pay", referenceId, entityId)),
                            {operatorId, originAccount, amount})
{
}
